#pragma once
// A drawn rectangle with sublayers. Every view has one (its geometry lives here); layers also
// stand alone as sublayers of a view's layer, as overlays. Geometry as on the tablet: position is
// where the anchor point (0..1 of the bounds, centre by default) sits in the superlayer, the
// transform turns and scales about it, and the frame is the bounding box of the result.
//
// Drawing (renderInContext and the window's drawing): background (rounded by cornerRadius),
// content (a view's drawRect, or contents stretched over the bounds), then the sublayers in order,
// then the border; hidden layers are skipped, opacity and transforms apply, masksToBounds clips.
// What a layer draws is taken to stay within its bounds (and its contents' box) and a margin of
// kDrawMargin points: a change damages that box in the window, and a repaint that clips to a
// damage skips layers outside it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"

namespace ui {

class DamageRegion;
class GraphicsContext;
class View;
class Window;

class Layer : public std::enable_shared_from_this<Layer> {
  public:
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    Rect frame() const;
    // Under a transform, the bounds take the size the transform maps onto the frame's size and
    // the position puts the transformed box on the frame (exact for scales).
    void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    Point position() const { return position_; }
    void setPosition(Point position);
    // Changing the anchor point keeps the position, so the layer moves.
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point anchorPoint);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    float opacity() const { return opacity_; }
    void setOpacity(float opacity);
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius);
    float borderWidth() const { return borderWidth_; }
    void setBorderWidth(float width);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    const ImagePtr& contents() const { return contents_; }
    void setContents(ImagePtr image);

    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    void addSublayer(std::shared_ptr<Layer> layer);
    // index past the end appends.
    void insertSublayer(std::shared_ptr<Layer> layer, size_t index);
    void insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling);
    void insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling);
    // A view's own layer leaves with its view (View::removeFromSuperview), not on its own.
    void removeFromSuperlayer();
    bool isDescendantOf(const Layer* layer) const;

    // The view this layer belongs to, or nullptr for a plain layer.
    View* view() const { return view_; }

    void setNeedsDisplay();

    // Keeps a picture of what this layer and its sublayers draw, in the window's pixels, and
    // repaints the window from it until something in the subtree changes or the layer lands
    // elsewhere than on whole pixels: for layers that repaints cross often without changing
    // them. Only a window's repaint uses it (renderInside with fromKept); other drawing
    // (previews, pictures) draws anew.
    void setKeepsDrawing(bool keeps);
    bool keepsDrawing() const { return keepsDrawing_; }
    // Whether a kept picture is held now (for tests).
    bool holdsKeptDrawing() const { return kept_ != nullptr; }
    // Every kept picture is drawn anew at its next use: the window's look changed as a whole.
    static void dropAllKeptDrawings();
    // The bytes of pixels all kept pictures hold now.
    static std::int64_t keptBytes();

    // Maps this layer's bounds coordinates into its superlayer's.
    AffineTransform transformToSuperlayer() const;

    // Draws this layer and its sublayers into ctx in this layer's bounds coordinates, without its
    // own position and transform, even when it is hidden itself (hidden sublayers are skipped).
    void renderInContext(GraphicsContext& ctx) const;
    // The same for a repaint of rects (device pixels, which ctx is clipped to): the layers whose
    // drawing lies wholly outside them are skipped. fromKept: a window's repaint, which layers
    // that keep their drawing serve from their pictures.
    void renderInside(GraphicsContext& ctx, const std::vector<Rect>& rects, bool fromKept = false) const;
    // Draws this layer as a sublayer: ctx is in the superlayer's bounds coordinates.
    void drawInSuperlayer(GraphicsContext& ctx) const;

    // Strokes centred on an edge and antialiasing reach this far past the bounds.
    static constexpr float kDrawMargin = 2;

    // For a picture of this layer kept outside any window (a page preview): from now on what
    // changes in renderInContext's drawing of this layer is added to record, in this layer's
    // bounds coordinates: its own box when its own drawing changes, the boxes of sublayers that
    // change, move, come, go or show as the window's damage is taken. Changes of this layer's
    // own geometry, opacity and clipping are not recorded (renderInContext ignores its position
    // and transform; the keeper compares the rest). nullptr stops recording.
    void setDamageRecord(std::shared_ptr<DamageRegion> record) { damageRecord_ = std::move(record); }

  private:
    friend class View;
    void changed();
    void setGeometry(Rect bounds, Point position);
    // What this layer draws itself, and with its sublayers, in its bounds coordinates; null when
    // it draws nothing.
    Rect ownBox() const;
    Rect bodyBox() const;
    Rect drawnBox() const;
    // Adds a box in this layer's coordinates to its window's damage and to the damage record of
    // each superlayer that keeps one, as far as the layers between show it: one walk up.
    void damageBox(Rect box) const;
    // Whether anything hears of this layer's damage: a window at the root, or a record above.
    bool damageHeard() const;
    void damageSubtree() const;
    void damageOwnBox() const;
    // A change of geometry or visibility: the subtree is damaged where it was and where it is.
    template <typename Change>
    void changeSubtree(Change&& change);
    template <typename Value>
    void changeOwn(Value& field, Value value);
    int indexInSuperlayer() const;
    void drawBody(GraphicsContext& ctx) const;
    void drawContent(GraphicsContext& ctx) const;
    // Paints the kept picture (made anew when it no longer fits); false when the layer is to be
    // drawn as it is instead.
    bool drawKept(GraphicsContext& ctx) const;
    // This layer's and its superlayers' kept pictures no longer show what they draw.
    void dropKeptDrawings();

    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5f, 0.5f};
    AffineTransform transform_;
    float opacity_ = 1;
    bool hidden_ = false;
    Color backgroundColor_ = Color::clear();
    float cornerRadius_ = 0;
    float borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool masksToBounds_ = false;
    ImagePtr contents_;

    Layer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    View* view_ = nullptr;
    std::shared_ptr<DamageRegion> damageRecord_;

    struct KeptDrawing;
    bool keepsDrawing_ = false;
    mutable std::shared_ptr<KeptDrawing> kept_;
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace ui
