#pragma once
// What every element class states alike, taken from its row: the class name it stores, a fresh
// element of its class, its palette button's size, and the display name and palette picture its
// init gives. A class derives from ElementClassOf<TheClass, its kind> (or with its family's base
// as the third argument) and states only what is its own.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "elements/ElementRegistry.h"
#include "elements/PieceViews.h"
#include "platform/graphics/Image.h"

namespace wm {

template <class Self, ElementKind Kind, class Base = Element>
class ElementClassOf : public Base {
  public:
    static constexpr ElementKind kind = Kind;

    std::string className() const override { return row().storedName; }
    ui::Size getButtonSize() const override { return {kPaletteButtonWidth, row().buttonHeight}; }

  protected:
    // The family's base gets the arguments; the row's name and picture come before the class's
    // own init.
    template <class... Args>
    explicit ElementClassOf(Args&&... args) : Base(std::forward<Args>(args)...) {
        takeNameAndPicture();
    }

    static const ElementRow& row() { return elementRow(Kind); }
    void takeNameAndPicture() {
        this->name = row().displayName;
        this->paletteImage = palettePicture();
    }
    // What Image::named gives for the row's picture, asked once while its cache stands: every
    // element made, and every one read from a file, takes it.
    static ui::ImagePtr palettePicture() {
        static ui::ImagePtr picture;
        static std::uint64_t generation = 0;
        if (!picture || generation != ui::Image::namedGeneration()) {
            picture = ui::Image::named(row().picture);
            generation = ui::Image::namedGeneration();
        }
        return picture;
    }
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<Self>(); }
};

}  // namespace wm
