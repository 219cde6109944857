// The node's construction keywords: where the branches end and how the holes
// and the branch ends are bevelled, with their display texts.
#include "modules/node/node.h"

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"

const char* const NODE_KEYWORDS[NODE_KEYWORD_COUNT] = {
    "surface",  "insidewall", "insidepipe", "farinsidewall", "faroutsidewall", "through",
    "aligned",  "bevelcut",   "perpcut",    "handbevel",     "none",
};

const char* const NODE_DISPLAY_TEXTS[NODE_KEYWORD_COUNT] = {
    "On Surface", "On Inside Wall",    "Inside Header", "On Far Inside Wall", "On Far Outside Wall",
    "All the Way Through", "Aligned", "Bevel Cut",     "Perpendicular Cut",  "Hand Beveled",
    "No Cut",
};

namespace {

constexpr int BEVEL_ROW = 7;  // rows 0-6 say where the branches end

}  // namespace

const KeywordTable* node_keyword_tables()
{
    // The kit answers the first row of a combo's range when nothing matches:
    // "surface" / "On Surface" and "bevelcut" / "Bevel Cut".
    static const KeywordTable tables[NODE_KEYWORD_TABLE_COUNT] = {
        {NODE_IDC_THROUGH, NODE_KEYWORDS, NODE_DISPLAY_TEXTS, BEVEL_ROW},
        {NODE_IDC_PRIMARY, NODE_KEYWORDS + BEVEL_ROW, NODE_DISPLAY_TEXTS + BEVEL_ROW, NODE_KEYWORD_COUNT - BEVEL_ROW},
        {NODE_IDC_SECONDARY, NODE_KEYWORDS + BEVEL_ROW, NODE_DISPLAY_TEXTS + BEVEL_ROW,
         NODE_KEYWORD_COUNT - BEVEL_ROW},
    };
    return tables;
}

void node_keyword_of(int controlId, char* buffer)
{
    kit_keyword_of(node_keyword_tables(), NODE_KEYWORD_TABLE_COUNT, controlId, buffer);
}

void node_display_of(int controlId, char* buffer)
{
    kit_display_of(node_keyword_tables(), NODE_KEYWORD_TABLE_COUNT, controlId, buffer);
}

std::string node_display_text(int controlId, const char* keyword)
{
    char text[ANSWER_TEXT_SIZE] = {};
    copy_field(text, sizeof text, keyword);
    node_display_of(controlId, text);
    return text;
}
