/*
 * Turns a project into keyed-archive bytes and back, with checks on the way in. A read goes
 * through the size limit, the decoding under a ProjectReadSession and a picture budget, the
 * GraphCheck walk and at last finishProject. The order matters: linking follows groups recursively
 * and gives an element one page and one group, which fits once GraphCheck has refused repeated
 * references. Refusals leave as exceptions, whereas writing catches standard exceptions, logs them
 * and answers false.
 */
#include "model/ProjectArchive.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <typeinfo>
#include <utility>
#include <vector>

#include "canvas/ElementView.h"
#include "model/GroupedElement.h"
#include "model/PlainElement.h"
#include "model/Project.h"
#include "model/ProjectClasses.h"
#include "platform/base/Exception.h"
#include "platform/base/Log.h"
#include "platform/graphics/PictureBudget.h"
#include "platform/storage/ArrayObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/RawObject.h"

namespace wm {

namespace {

[[noreturn]] void refuse(const std::string& reason) { throw ui::Exception("InvalidProjectFile", reason); }

// The objects a walk has met, by address: open addressing over a table at most half full.
class SeenObjects {
  public:
    // False when the object was met before.
    bool insert(const void* object) {
        // nullptr marks an empty slot in the table, so a null object is remembered in a flag
        // instead: the first one answers true, later ones false.
        if (!object) return !std::exchange(metNull_, true);
        // An empty table grows at the first insert, as 2 > 0. With 1024 slots the 512th object
        // still fits (1024 > 1024 is false) and the 513th doubles the table. The free half
        // guarantees that the probing below reaches an empty slot and ends.
        if ((size_ + 1) * 2 > slots_.size()) grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = slotOf(object);; i = (i + 1) & mask) {
            if (slots_[i] == object) return false;
            if (!slots_[i]) {
                slots_[i] = object;
                ++size_;
                return true;
            }
        }
    }

    // Room for that many without growing.
    void reserve(std::size_t count) {
        int bits = 10;
        while ((std::size_t{1} << bits) < count * 2) ++bits;
        if (bits > bits_) {
            // grow adds one bit itself, hence one less here. A count of 600 needs 1200 slots, so
            // bits goes from 10 to 11 and the table gets 2048.
            bits_ = bits - 1;
            grow();
        }
    }

  private:
    // bits_ is at least 10 by the time insert calls this, since an empty table has grown first; at
    // 0 the shift would be by 64, which is undefined.
    std::size_t slotOf(const void* object) const {
        // The top bits of a multiplicative hash: objects allocated side by side spread apart.
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15ull) >>
                                        (64 - bits_));
    }
    void grow() {
        std::vector<const void*> old = std::move(slots_);
        bits_ = std::max(bits_ + 1, 10);
        slots_.assign(std::size_t{1} << bits_, nullptr);
        // insert counts each moved object again. The old objects fill at most a quarter of the new
        // table, so none of these calls grows it again.
        size_ = 0;
        for (const void* object : old) {
            if (object) insert(object);
        }
    }

    std::vector<const void*> slots_;  // nullptr: empty
    std::size_t size_ = 0;
    int bits_ = 0;
    bool metNull_ = false;
};

// Walks what was read and refuses what the decoder alone cannot see: objects that may not be
// shared (pages, elements, kept objects) referenced twice, and kept values that hold pages,
// elements, projects or image views out of place.
class GraphCheck {
  public:
    // expected: about how many pages and elements the project has.
    explicit GraphCheck(std::size_t expected) { seen_.reserve(expected); }

    void project(const Project& p) {
        if (p.pages.size() > static_cast<std::size_t>(kMaxPages)) refuse("more than 20 pages");
        for (const auto& page : p.pages) {
            once(page.get(), "a page is referenced twice");
            for (const auto& e : page->elements) element(e, 0);
        }
    }

  private:
    void once(const void* object, const char* reason) {
        if (!seen_.insert(object)) refuse(reason);
    }

    void element(const ElementPtr& e, int depth) {
        // Checked before going into the members, so a group that contains itself is refused at the
        // second meeting instead of being walked without end.
        once(e.get(), "an element is referenced twice");
        if (++elements_ > kMaxElements) refuse("more than 10000 elements");
        if (const GroupedElement* group = e->asGroup()) {
            // A group directly on a page has depth 0 and counts as level 1. The 32nd level passes
            // with depth 31, and the 33rd is refused.
            if (depth + 1 > kMaxGroupDepth) refuse("groups nested deeper than 32");
            for (const auto& m : group->elementsInGroup) element(m, depth + 1);
            return;
        }
        // The class is final, so comparing the type is the cast, at a fraction of its cost.
        if (typeid(*e) == typeid(PlainElement)) {
            const auto* plain = static_cast<const PlainElement*>(e.get());
            // The permission covers the value directly under imageArea; the calls of kept for list
            // and dictionary entries pass false, so an image view inside those is refused.
            const bool imageElement = plain->storedName == "ImageElem";
            for (const auto& [key, value] : plain->extraValues)
                kept(value, imageElement && key == "imageArea");
        }
    }

    void kept(const ui::ArchiveValue& value, bool imageViewAllowed) {
        if (auto* ref = std::get_if<ui::ArchiveValue::Reference>(&value.value)) {
            keptObject(ref->object, imageViewAllowed);
        } else if (auto* array = std::get_if<ui::ArchiveValue::Array>(&value.value)) {
            for (const auto& v : *array) kept(v, false);
        } else if (auto* dict = std::get_if<ui::ArchiveValue::Dictionary>(&value.value)) {
            for (const auto& [k, v] : *dict) kept(v, false);
        }
    }

    // Objects that match none of the cases, such as strings and data, pass without a record and so
    // may be shared.
    void keptObject(const std::shared_ptr<ui::Codable>& object, bool imageViewAllowed) {
        if (!object) return;
        if (std::dynamic_pointer_cast<Element>(object) || std::dynamic_pointer_cast<Page>(object) ||
            std::dynamic_pointer_cast<Project>(object)) {
            refuse("an element keeps a page, an element or a project");
        }
        if (auto raw = std::dynamic_pointer_cast<ui::RawObject>(object)) {
            if (!imageViewAllowed) refuse(raw->storedName + " out of place");
            once(raw.get(), "an image view is referenced twice");
            for (const auto& [k, v] : raw->values) kept(v, false);
        } else if (auto array = std::dynamic_pointer_cast<ui::ArrayObject>(object)) {
            once(array.get(), "a list is referenced twice");
            for (const auto& o : array->objects) keptObject(o, false);
        }
    }

    SeenObjects seen_;
    int elements_ = 0;
};

// The element's page, group and editor (what Project::linkTo gives it), in one walk.
void linkElement(const ElementPtr& e, const PagePtr& page, const std::shared_ptr<GroupedElement>& group,
                 ElementHost* host) {
    e->page = page;
    e->group = group;
    e->mainViewController = host;
    if (group && group->elementView && e->elementView) group->elementView->addSubview(e->elementView);
    // asGroup has just confirmed the type, so the static cast holds. A shared pointer is needed
    // because the members are given their group as one.
    if (e->asGroup()) {
        const auto g = std::static_pointer_cast<GroupedElement>(e);
        for (const auto& m : g->elementsInGroup) linkElement(m, page, g, host);
    }
}

void finishProject(Project& project, ElementHost* host) {
    for (const auto& page : project.pages) {
        for (const auto& e : page->elements) linkElement(e, page, nullptr, host);
    }
    // Comes before addNewPage, which copies the project's host to the page it makes; the new page
    // then also takes part in the thumbnail loop.
    project.linkPagesTo(host);
    if (project.pages.empty()) project.addNewPage();
    for (const auto& page : project.pages) {
        if (page->hasThumbnail) continue;
        page->createPageView(false);
        page->destroyPageView();
    }
}

}  // namespace

std::vector<std::uint8_t> ProjectArchive::archivedData(const Project& project, const std::string& rootKey) {
    // The archiver holds the root only while it writes; it does not own the project.
    std::shared_ptr<const Project> root(std::shared_ptr<const Project>(), &project);
    return ui::KeyedArchiver::archivedData(root, rootKey, projectClassRegistry());
}

bool ProjectArchive::writeProject(const Project& project, const std::string& path,
                                  const std::string& rootKey) {
    std::error_code error;
    return writeProject(project, path, error, rootKey);
}

bool ProjectArchive::writeProject(const Project& project, const std::string& path, std::error_code& error,
                                  const std::string& rootKey) {
    error.clear();
    try {
        // The archive is complete before the write starts, so an exception while archiving leaves
        // the file at path untouched.
        if (ui::Files::writeAtomically(path, archivedData(project, rootKey), error)) return true;
        ui::logf("ProjectArchive: could not write %@: %@", path, error.message());
    } catch (const std::exception& e) {
        ui::logf("ProjectArchive: could not archive the project for %@: %@", path, std::string(e.what()));
    }
    return false;
}

std::shared_ptr<Project> ProjectArchive::readProject(const std::vector<std::uint8_t>& data,
                                                     const std::string& rootKey, ElementHost* host) {
    if (data.size() > kMaxFileBytes) refuse("file larger than 50 MB");
    std::shared_ptr<Project> project;
    std::size_t made = 0;
    {
        // Counts start at 0 for this read, and the scope ends both session and budget before the
        // checks and the thumbnails.
        ProjectReadSession session;
        // The project's pictures and thumbnails share one budget of decoded pixels.
        ui::PictureBudget::Scope pictures(std::make_shared<ui::PictureBudget>());
        auto root = ui::KeyedUnarchiver::unarchiveObject(data, rootKey, projectClassRegistry());
        // The root may be another allowed class, a Page for example; the cast then gives null and
        // the read is refused below.
        project = std::dynamic_pointer_cast<Project>(root);
        made = static_cast<std::size_t>(session.pages) + static_cast<std::size_t>(session.elements);
    }
    if (!project) refuse("no project under " + rootKey);
    GraphCheck(made).project(*project);
    finishProject(*project, host);
    return project;
}

std::shared_ptr<Project> ProjectArchive::readProjectFile(const std::string& path, const std::string& rootKey,
                                                         ElementHost* host) {
    auto bytes = ui::Files::readFile(path, kMaxFileBytes);
    if (!bytes) refuse("cannot read " + path + " (missing, unreadable or larger than 50 MB)");
    return readProject(*bytes, rootKey, host);
}

}  // namespace wm
