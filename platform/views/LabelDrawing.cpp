// The drawing half of Label.

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Label.h"

namespace ui {

void Label::drawRect(GraphicsContext& ctx, Rect rect) {
    if (text_.empty()) return;
    TextStyle style;
    style.font = font_;
    style.color = textColor_;
    style.alignment = textAlignment_;
    style.lineBreak = lineBreakMode_;
    style.numberOfLines = numberOfLines_;
    style.centerVertically = true;
    if (!shadowColor_.isClear()) {
        // The shadow is the same text and layout in another colour, in a rect moved by the offset
        // (0, -1 by default). It is drawn first so that the text lies over it.
        TextStyle shadow = style;
        shadow.color = shadowColor_;
        drawText(ctx, text_, rect.offset(shadowOffset_.width, shadowOffset_.height), shadow);
    }
    drawText(ctx, text_, rect, style);
}

}  // namespace ui
