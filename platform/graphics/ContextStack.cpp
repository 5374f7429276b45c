// The stack of current contexts behind currentContext(), and the image and PDF contexts that
// the begin/end operations push and pop.

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/base/Log.h"
#include "platform/graphics/GraphicsContext.h"

namespace ui {

namespace {

// Larger offscreen contexts than this are refused rather than attempted.
constexpr int kMaxContextPixels = 16384;
// The platform's default PDF page: US Letter.
const Rect kLetter{0, 0, 612, 792};

// Tells which end call may pop an entry: popContext(), endImageContext() or endPDFContext().
enum class Kind { Pushed, Image, PDF };

// cairo's own file output forgets write errors, so PDF files go through a sink of ours that
// remembers them.
struct FileSink {
    FILE* file = nullptr;
    // Stays set after the first error, so a later successful write cannot hide it.
    bool failed = false;

    ~FileSink() {
        if (file) std::fclose(file);
    }
    // Flushes and closes; false when any write failed.
    bool close() {
        if (!file) return !failed;
        // Buffered bytes may reach the disk only now, so errors such as a full disk can first show
        // up in the flush or the close.
        if (std::fflush(file) != 0) failed = true;
        if (std::fclose(file) != 0) failed = true;
        file = nullptr;
        return !failed;
    }
    // Called by cairo with the sink as closure, so the sink has to stay at its address for as long
    // as the surface can write.
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* sink = static_cast<FileSink*>(closure);
        if (sink->failed || std::fwrite(data, 1, length, sink->file) != length) {
            sink->failed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }
};

// One level of the stack. Pushed entries only borrow their context; image and PDF entries own
// theirs through `owned`, and `context` then points to the same object.
struct Entry {
    Kind kind = Kind::Pushed;
    GraphicsContext* context = nullptr;  // what currentContext() answers
    std::shared_ptr<GraphicsContext> owned;
    cairo_surface_t* surface = nullptr;  // image and PDF entries own a reference
    float scale = 1;
    Rect defaultBounds;
    // Set once a page has been started, so the next beginPDFPage() knows there is one to finish.
    bool pageOpen = false;
    std::unique_ptr<FileSink> sink;

    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    // The order matters: the drawing context goes before its surface, and the sink goes last
    // because destroying an unfinished PDF surface can still write through it.
    ~Entry() {
        owned.reset();
        if (surface) cairo_surface_destroy(surface);
        sink.reset();
    }
};

// Entries are held by pointer, so their addresses stay valid when the vector grows. The stack is a
// single one for the process, not one per thread.
std::vector<std::unique_ptr<Entry>>& stack() {
    static std::vector<std::unique_ptr<Entry>> entries;
    return entries;
}

// Null when the innermost entry is of another kind, so a mismatched end call leaves the stack as
// it was.
Entry* top(Kind kind) {
    auto& s = stack();
    if (s.empty() || s.back()->kind != kind) return nullptr;
    return s.back().get();
}

std::shared_ptr<GraphicsContext> contextOn(cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    auto ctx = std::make_shared<GraphicsContext>(cr);
    // Gives up the reference from cairo_create(); the GraphicsContext must hold its own to remain
    // usable.
    cairo_destroy(cr);
    return ctx;
}

int pixelsFor(float points, float scale) {
    float px = std::ceil(points * scale - 0.001f);
    if (!std::isfinite(px) || px <= 0) return 0;
    return px > kMaxContextPixels ? 0 : int(px);
}

Rect usableBounds(Rect r, Rect fallback) {
    r = r.standardized();
    if (r.isEmpty() || !std::isfinite(r.size.width) || !std::isfinite(r.size.height)) return fallback;
    return r;
}

}  // namespace

// Also null between beginPDFContextToFile() and the first beginPDFPage(), when the entry has no
// context yet.
GraphicsContext* currentContext() {
    auto& s = stack();
    return s.empty() ? nullptr : s.back()->context;
}

// Only the address is kept, so ctx must outlive the matching popContext().
void pushContext(GraphicsContext& ctx) {
    auto entry = std::make_unique<Entry>();
    entry->context = &ctx;
    stack().push_back(std::move(entry));
}

void popContext() {
    if (!top(Kind::Pushed)) {
        log("popContext: the current context was not pushed");
        return;
    }
    stack().pop_back();
}

void beginImageContext(Size size, bool opaque, float scale) {
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    int w = pixelsFor(size.width, scale), h = pixelsFor(size.height, scale);
    if (w == 0 || h == 0) logf("beginImageContext: unusable size %0.0f x %0.0f", size.width, size.height);
    auto entry = std::make_unique<Entry>();
    entry->kind = Kind::Image;
    entry->scale = scale;
    // An unusable size still pushes a context (an empty one), so begin and end stay paired.
    entry->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // cairo reports failure through a surface in an error state, not a null pointer; the 0 x 0
    // replacement keeps the entry usable.
    if (cairo_surface_status(entry->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(entry->surface);
        entry->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    entry->owned = contextOn(entry->surface);
    entry->context = entry->owned.get();
    cairo_t* cr = entry->context->cairo();
    if (opaque) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    // Lets callers draw in points: at scale 2, a width of 100 covers 200 pixels.
    cairo_scale(cr, scale, scale);
    stack().push_back(std::move(entry));
}

ImagePtr imageFromCurrentImageContext() {
    Entry* entry = top(Kind::Image);
    if (!entry) return nullptr;
    int w = cairo_image_surface_get_width(entry->surface);
    int h = cairo_image_surface_get_height(entry->surface);
    // The empty context pushed for an unusable size ends up here and yields no image.
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_flush(entry->surface);
    // A snapshot: drawing on in the context must not change the image.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    cairo_t* cr = cairo_create(copy);
    // Copies pixels with their alpha as they are, without blending.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, entry->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return std::make_shared<const Image>(copy, entry->scale);
}

// Destroys the context and its surface, so the image must be taken beforehand.
void endImageContext() {
    if (!top(Kind::Image)) {
        log("endImageContext: no image context is current");
        return;
    }
    stack().pop_back();
}

// On false nothing has been pushed, so the caller must not call endPDFContext() for it.
bool beginPDFContextToFile(const std::string& path, Rect defaultBounds) {
    Rect bounds = usableBounds(defaultBounds, kLetter);
    // Allocated on the heap so that the pointer given to cairo stays valid when ownership moves
    // into the entry.
    auto sink = std::make_unique<FileSink>();
    sink->file = std::fopen(path.c_str(), "wb");
    if (!sink->file) {
        logf("beginPDFContextToFile: cannot create %@", path);
        return false;
    }
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(FileSink::write, sink.get(),
                                                                   bounds.size.width, bounds.size.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        logf("beginPDFContextToFile: cannot create %@", path);
        cairo_surface_destroy(surface);
        return false;
    }
    auto entry = std::make_unique<Entry>();
    entry->kind = Kind::PDF;
    entry->surface = surface;
    entry->sink = std::move(sink);
    entry->defaultBounds = bounds;
    stack().push_back(std::move(entry));
    return true;
}

void beginPDFPage(Rect bounds) {
    Entry* entry = top(Kind::PDF);
    if (!entry) {
        log("beginPDFPage: no PDF context is current");
        return;
    }
    // Each page gets a fresh drawing state; the size must be set before anything is drawn on it.
    entry->context = nullptr;
    entry->owned.reset();
    // Skipped for the first page, which would otherwise be preceded by an empty one. The old
    // context is released above, so pointers to it from currentContext() must not be kept across
    // pages.
    if (entry->pageOpen) cairo_surface_show_page(entry->surface);
    Rect page = usableBounds(bounds, entry->defaultBounds);
    cairo_pdf_surface_set_size(entry->surface, page.size.width, page.size.height);
    entry->owned = contextOn(entry->surface);
    entry->context = entry->owned.get();
    // Puts the corner of the bounds at the page's corner: with an origin of (50, 20), a point
    // drawn at (50, 20) lands at the top left.
    entry->context->translate(-page.origin.x, -page.origin.y);
    entry->pageOpen = true;
}

bool endPDFContext() {
    Entry* entry = top(Kind::PDF);
    if (!entry) {
        log("endPDFContext: no PDF context is current");
        return false;
    }
    entry->context = nullptr;
    entry->owned.reset();
    // Finishing writes the rest of the document through the sink, so it must come before the sink
    // is closed.
    cairo_surface_finish(entry->surface);
    bool ok = cairo_surface_status(entry->surface) == CAIRO_STATUS_SUCCESS;
    // close() stands first so that it runs even when cairo has already failed.
    ok = entry->sink->close() && ok;
    if (!ok) log("endPDFContext: writing the PDF file failed");
    stack().pop_back();
    return ok;
}

}  // namespace ui
