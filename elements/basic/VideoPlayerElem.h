#pragma once
// A video player box: an area under five border lines (a divider above the control strip), with
// the play arrow, the volume and the timeline pictures in the strip. The area takes the
// background colour, the lines the border colour; the pictures are never tinted.

#include <algorithm>
#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class VideoPlayerElem : public ElementClassOf<VideoPlayerElem, ElementKind::VideoPlayer> {
  public:
    VideoPlayerElem();

    std::shared_ptr<TintedUIImageView> videoPlayerTopLine;
    std::shared_ptr<TintedUIImageView> videoPlayerRightLine;
    std::shared_ptr<TintedUIImageView> videoPlayerBottomLine;
    std::shared_ptr<TintedUIImageView> videoPlayerLeftLine;
    std::shared_ptr<TintedUIImageView> videoPlayerDividerLine;
    std::shared_ptr<TintedUIImageView> videoPlayerArea;
    std::shared_ptr<ui::ImageView> videoPlayerArrow;
    std::shared_ptr<ui::ImageView> videoPlayerVolume;
    std::shared_ptr<ui::ImageView> videoPlayerStream;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Colours; }

  private:
    std::array<std::shared_ptr<TintedUIImageView>, 5> lines() const {
        return {videoPlayerTopLine, videoPlayerBottomLine, videoPlayerLeftLine, videoPlayerDividerLine,
                videoPlayerRightLine};
    }
};

}  // namespace wm
