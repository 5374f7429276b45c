#pragma once
// A stored element of a class that this build does not have yet. It keeps the stored class name
// and every key beyond the base ones, and writes them back as read, so that opening and saving a
// project neither drops nor renames it. It builds no pieces.

#include <memory>
#include <string>

#include "model/Element.h"
#include "platform/storage/ArchiveValue.h"

namespace wm {

class PlainElement final : public Element {
  public:
    PlainElement(std::string storedName, std::string displayName);

    std::string storedName;
    // The keys its class writes after the base keys, in stored order.
    ui::ArchiveValue::Dictionary extraValues;

    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return storedName; }
    void encodeWithCoder(ui::Coder& coder) const override;
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override;

  private:
    std::string displayName_;
};

}  // namespace wm
