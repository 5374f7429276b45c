// The SDL2 window host.
namespace ui {
int windowHostAnchor() { return 0; }
}  // namespace ui
