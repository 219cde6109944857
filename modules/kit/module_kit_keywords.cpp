// Keyword combos: the conversions between a keyword and its display text.
#include "modules/kit/module_kit.h"

#include <cstring>
#include <strings.h>

#include "app/host/module_messages.h"
#include "app/common/text_utils.h"

const char* const BEVEL_DISPLAY_TEXTS[BEVEL_KIND_COUNT] = {"Bevel Cut", "Perpendicular Cut", "Hand Beveled"};

KeywordTable bevel_keyword_table(int controlId)
{
    return KeywordTable{controlId, BEVEL_KEYWORDS, BEVEL_DISPLAY_TEXTS, BEVEL_KIND_COUNT};
}

namespace {

const KeywordTable* tableOf(const KeywordTable* tables, int count, int controlId)
{
    for (int i = 0; i < count; ++i)
        if (tables[i].controlId == controlId)
            return &tables[i];
    return nullptr;
}

// The entry of `to` at the index where `from` holds text; the first entry
// of `to` when none does.
const char* translate(const char* const* from, const char* const* to, int count, const char* text)
{
    const int i = keyword_index(text, from, count);
    return to[i < 0 ? 0 : i];
}

// translate with the text compared without regard to letter case.
const char* translateAnyCase(const char* const* from, const char* const* to, int count, const char* text)
{
    for (int i = 0; i < count; ++i)
        if (text && strcasecmp(text, from[i]) == 0)
            return to[i];
    return to[0];
}

}  // namespace

void kit_keyword_of_any_case(const KeywordTable* tables, int count, int controlId, char* buffer)
{
    const KeywordTable* t = tableOf(tables, count, controlId);
    if (!t || t->count <= 0) {
        buffer[0] = '\0';
        return;
    }
    copy_field(buffer, ANSWER_TEXT_SIZE, translateAnyCase(t->displays, t->keywords, t->count, buffer));
}

void kit_keyword_of(const KeywordTable* tables, int count, int controlId, char* buffer)
{
    const KeywordTable* t = tableOf(tables, count, controlId);
    if (!t || t->count <= 0) {
        buffer[0] = '\0';
        return;
    }
    copy_field(buffer, ANSWER_TEXT_SIZE, translate(t->displays, t->keywords, t->count, buffer));
}

void kit_display_of(const KeywordTable* tables, int count, int controlId, char* buffer)
{
    const KeywordTable* t = tableOf(tables, count, controlId);
    if (!t || t->count <= 0)
        return;
    copy_field(buffer, ANSWER_TEXT_SIZE, translate(t->keywords, t->displays, t->count, buffer));
}
