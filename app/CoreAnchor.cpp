// Keeps wm_core a valid library while the editor's folders fill up.
namespace wm {
int coreAnchor() { return 0; }
}  // namespace wm
