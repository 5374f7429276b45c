#include "export/QVPDFExporter.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "canvas/PageView.h"
#include "export/ExportAppearance.h"
#include "model/Project.h"
#include "platform/base/Log.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/views/Layer.h"

namespace wm {

namespace {

// A canvas view built for one drawing is torn down with it; a view the page had is kept.
struct CanvasViewForDrawing {
    Page& page;
    bool built = false;

    explicit CanvasViewForDrawing(Page& p) : page(p) {}
    ~CanvasViewForDrawing() {
        if (built) page.destroyPageView();
    }
    CanvasViewForDrawing(const CanvasViewForDrawing&) = delete;
    CanvasViewForDrawing& operator=(const CanvasViewForDrawing&) = delete;
};

// One PDF page of the canvas's size. The canvas view is built before the export appearance is
// put on, so the alert of a page repair is raised while every page still looks as it did.
bool drawPage(Page& page) {
    CanvasViewForDrawing canvas(page);
    if (!page.pageView) {
        canvas.built = true;
        page.createPageView(false);
    }
    if (!page.pageView) return false;
    ExportAppearance appearance(page);
    ui::beginPDFPage({0, 0, page.canvasSize.width, page.canvasSize.height});
    ui::GraphicsContext* ctx = ui::currentContext();
    if (!ctx) return false;
    page.pageView->layer()->renderInContext(*ctx);
    return true;
}

bool drawPages(const std::vector<Page*>& pages) {
    for (Page* page : pages) {
        try {
            if (!page || !drawPage(*page)) return false;
        } catch (const std::exception& e) {
            ui::logf("PDF export: a page could not be drawn: %@", std::string(e.what()));
            return false;
        }
    }
    return true;
}

bool hasContent(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// Ids are file names already; one that is not cannot be written under the temporary folder.
bool usableId(const std::string& id) {
    return !id.empty() && id.find('/') == std::string::npos && id.find('\0') == std::string::npos;
}

bool writePDF(const Project& project, const std::vector<Page*>& pages) {
    if (!usableId(project.projectId)) {
        ui::logf("PDF export: the project id %@ is no file name", project.projectId);
        return false;
    }
    const std::string path = QVPDFExporter::pdfPath(project);
    // Replaced, never written through: the name may hold an older export or a link.
    ui::Files::removeFile(path);
    if (pages.empty()) {
        ui::log("PDF export: a PDF needs at least one page");
        return false;
    }
    if (!ui::beginPDFContextToFile(path, {})) return false;
    const bool drawn = drawPages(pages);
    const bool finished = ui::endPDFContext();
    if (drawn && finished && hasContent(path)) return true;
    ui::logf("PDF export: %@ was not written", path);
    ui::Files::removeFile(path);
    return false;
}

}  // namespace

bool QVPDFExporter::createPDFWithProject(const Project& project, const PagePtr& /*currentPage*/) {
    return createPDFFileWithProject(project);
}

bool QVPDFExporter::createPagePDFWithProject(const Project& project, const PagePtr& withPage,
                                             const PagePtr& /*withCurrentPage*/) {
    return createPagePDFFileWithProjectAndPage(project, withPage.get());
}

std::string QVPDFExporter::pdfPath(const Project& project) {
    return ui::AppFolders::temporary() + "/" + project.projectId + ".pdf";
}

bool QVPDFExporter::createPDFFileWithProject(const Project& project) {
    std::vector<Page*> pages;
    for (const auto& page : project.pages) pages.push_back(page.get());
    return writePDF(project, pages);
}

bool QVPDFExporter::createPagePDFFileWithProjectAndPage(const Project& project, Page* page) {
    return writePDF(project, {page});
}

}  // namespace wm
