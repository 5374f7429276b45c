#pragma once
// A view that shows text in a font and colour, aligned and wrapped to its bounds and centred in
// its height. As on the tablet it starts with a white background and takes no touches.

#include <string>

#include "platform/base/Color.h"
#include "platform/graphics/Font.h"
#include "platform/views/View.h"

namespace ui {

class Label : public View {
  public:
    Label();
    explicit Label(Rect frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as fit.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    // A clear shadow colour draws no shadow.
    Color shadowColor() const { return shadowColor_; }
    void setShadowColor(Color color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);

    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TailTruncation;
    Color shadowColor_ = Color::clear();
    Size shadowOffset_{0, -1};
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace ui
