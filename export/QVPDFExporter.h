#pragma once
// Writes one page, or every page of a project, as a PDF file in the app's temporary folder,
// named by the project's id: one PDF page per page, each the size of its canvas, on a white
// ground, without the theme's canvas picture and without the page-link hot spots. A page that
// has no canvas view gets one for the time of its drawing; a page that has one (the page on
// screen) is drawn as it is and looks as before afterwards. Main thread only, one export at a time.

#include <string>

#include "model/Page.h"

namespace wm {

class Project;

class QVPDFExporter {
  public:
    // Every page of the project in project order. False when the file could not be opened, a page
    // could not be drawn, or the file is missing or empty afterwards; no file is left behind then.
    // A project without pages is false too: the drawing layer cannot finish a PDF without a page
    // (it would add a blank letter-size one), and readers refuse a PDF that has none.
    bool createPDFWithProject(const Project& project, const PagePtr& currentPage);
    // The one page withPage (none is a failure), under the same name and with the same answer.
    bool createPagePDFWithProject(const Project& project, const PagePtr& withPage,
                                  const PagePtr& withCurrentPage);

    // The file both write, replacing what is there: the temporary folder, then the id + ".pdf".
    static std::string pdfPath(const Project& project);

  private:
    // The writers behind the two operations (CreatePDFFileWithProjectTest and
    // CreatePagePDFFileWithProjectAndPageTest, production code despite the names). They need no current page:
    // whether a page has a canvas view, not whether it is the page on screen, decides what is built for its
    // drawing.
    static bool createPDFFileWithProject(const Project& project);
    static bool createPagePDFFileWithProjectAndPage(const Project& project, Page* page);
};

}  // namespace wm
