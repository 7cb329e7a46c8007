/*
 * Copies a text's style into a draw entry and its characters into the draw list, which the entry
 * refers to by start and length. An empty text reports false before it touches either.
 */
#include "engine/ui/UiText.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawList.h"

namespace sv {

SV_REGISTER_COMPONENT(UiText);

void UiText::Reflect(TypeBuilder& t) {
    UiGraphic::Reflect(t);
    t.Field("text", &UiText::text)
        .Field("font", &UiText::font)
        .Field("fontSize", &UiText::fontSize)
        .EnumField("alignment", &UiText::alignment,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                    "LowerLeft", "LowerCenter", "LowerRight"})
        .Field("wrap", &UiText::wrap);
}

bool UiText::FillGraphic(DrawList& list, DrawEntry& e) {
    if (text.empty()) return false;
    e.kind = DrawKind::UiText;
    e.font = font.get();
    e.fontSize = fontSize;
    e.align = alignment;
    e.wrap = wrap;
    // The list keeps its own copy: the text may change before the frontend draws.
    e.first = list.AddText(text);
    // The length counts bytes, as std::string does, so a UTF-8 letter outside ASCII counts more
    // than once.
    e.count = static_cast<uint32_t>(text.size());
    return true;
}

}  // namespace sv
