// The maker line and web address of the page footer, from the product's name
// and the maker's web site.
#include "print/footer_texts.h"

#include "app/common/maker_web.h"
#include "app/common/product_name.h"

std::string footer_makerline() { return std::string(productName) + " by " + "Quandrel LLC"; }

std::string footer_webaddress() { return std::string("http://") + makerWebHost; }
