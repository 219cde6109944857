// The maker line and web address of the page footer, from the product's
// identity.
#include "print/footer_texts.h"

#include "app/common/product_identity.h"

std::string footer_makerline() { return product_makerline(); }

std::string footer_webaddress() { return product_webaddress(); }

std::string footer_rights() { return std::string("Copyright ") + productMaker + ". All rights reserved."; }
