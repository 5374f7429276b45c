#pragma once
// The controls element classes hold as pieces or take events from, declared for the classes'
// headers; a class's source includes the ones it uses.

namespace ui {
class Button;
class ImageView;
class Label;
class SegmentedControl;
class Slider;
class Switch;
class TextField;
class TextView;
class View;
}  // namespace ui
