/*
 * Keeps a project's pages, its name and id, and the page links of its elements consistent as pages
 * go and the project is renamed. Links are 1-based page numbers, so removing a page builds the
 * list of surviving old numbers and renumbers the elements through it, groups included. A rename
 * writes the file under the new id before it touches the store, the state or the old file. host,
 * when set, is handed to pages and elements and is also the way to the store and the state.
 */
#include "model/Project.h"

#include <algorithm>
#include <functional>

#include "model/ArchiveReading.h"
#include "model/DataManager.h"
#include "model/ElementHost.h"
#include "model/GroupedElement.h"
#include "model/ModelAlerts.h"
#include "model/ProjectArchive.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "platform/base/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Files.h"

namespace wm {

namespace {

constexpr const char* kName = "projectNameKey";
constexpr const char* kPages = "projectPagesKey";
constexpr const char* kId = "projectIdKey";

// With order {1, 3, 4}, a link to 3 is found at offset 1 and becomes 2, while a link to 2 is not
// found and becomes 0. Links of 0 or less are left as they are.
void renumber(const std::vector<ElementPtr>& elements, const std::vector<int>& order) {
    for (const auto& e : elements) {
        if (e->linkPage > 0) {
            auto it = std::find(order.begin(), order.end(), e->linkPage);
            e->linkPage = it == order.end() ? 0 : static_cast<std::int32_t>(it - order.begin()) + 1;
        }
        if (auto g = std::dynamic_pointer_cast<GroupedElement>(e)) renumber(g->elementsInGroup, order);
    }
}

std::string documentPath(const std::string& id) { return ui::AppFolders::documents() + "/" + id; }

}  // namespace

Project::Project(std::string n, const std::vector<std::string>& knownProjectIds) : name(std::move(n)) {
    projectId = makeUniqueProjectId(name, projectIdSeconds(), ProjectIdForm::Create, knownProjectIds);
}

namespace {

void linkElements(const std::vector<ElementPtr>& elements, ElementHost* editor) {
    for (const auto& element : elements) {
        element->mainViewController = editor;
        if (const GroupedElement* group = element->asGroup()) linkElements(group->elementsInGroup, editor);
    }
}

}  // namespace

void Project::linkTo(ElementHost* editor) {
    linkPagesTo(editor);
    for (const auto& page : pages) linkElements(page->elements, editor);
}

void Project::linkPagesTo(ElementHost* editor) {
    host = editor;
    for (const auto& page : pages) page->host = editor;
}

PagePtr Project::addNewPage() {
    auto page = std::make_shared<Page>();
    page->host = host;
    pages.push_back(page);
    return page;
}

std::vector<int> Project::deletePage(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return {};
    std::vector<int> order;
    for (int n = 1; n <= static_cast<int>(pages.size()); ++n) {
        if (n != index + 1) order.push_back(n);
    }
    // Erased before the renumbering, so the removed page's own elements are not walked.
    pages.erase(pages.begin() + index);
    updatePageLinks(order);
    return order;
}

void Project::updatePageLinks(const std::vector<int>& tempPageOrder) {
    for (const auto& page : pages) renumber(page->elements, tempPageOrder);
}

bool Project::changeName(const std::string& newName) {
    const std::string oldId = projectId;
    const std::string oldName = name;
    DataManager* store = host ? host->data() : nullptr;
    const std::vector<std::string> knownIds = store ? store->projectIds : std::vector<std::string>{};
    // Passing oldId lets the project keep its own id, whose file may already exist and would
    // otherwise count as taken.
    const std::string newId =
        makeUniqueProjectId(newName, projectIdSeconds(), ProjectIdForm::Rename, knownIds, oldId);
    // Both fields change before the write because encodeWithCoder stores them in the file; the
    // failure branch puts them back.
    name = newName;
    projectId = newId;
    std::error_code error;
    if (!ProjectArchive::writeProject(*this, documentPath(newId), error)) {
        name = oldName;
        projectId = oldId;
        showAlert("Error", messageWithCause("Could not rename the project.", error, FileAccess::Write), "OK");
        return false;
    }
    if (store) std::replace(store->projectIds.begin(), store->projectIds.end(), oldId, newId);
    if (StateManager* state = host ? host->state() : nullptr) state->currentProjectId = newId;
    // With an unchanged id the write replaced the file in place, and deleting it would lose the
    // project just saved.
    if (oldId != newId) ui::Files::removeFile(documentPath(oldId));
    return true;
}

void Project::encodeWithCoder(ui::Coder& coder) const {
    coder.encodeString(name, kName);
    coder.encodeArray(pages, kPages);
    coder.encodeString(projectId, kId);
}

void Project::initWithCoder(ui::Decoder& decoder) {
    name = readString(decoder, kName);
    pages = readList<Page>(decoder, kPages);
    projectId = readString(decoder, kId);
}

}  // namespace wm
