/*
 * Shows a fixed block of filler text in a text view that follows the element's font size, colour
 * and rectangle. The paragraphs are joined once into a string shared by the whole class, and both
 * the constructor and initWithCoder assign it to the element's text. constructView makes and
 * styles the text view and then calls resize, which carries later changes of frame, font and
 * colour to it. The popover has rows for the font size and the link but none for the text.
 */
#include "elements/basic/LoremIpsumElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/TextView.h"

namespace wm {

namespace {

// Neighbouring literals fuse into one string, so only the comma after a paragraph's last piece
// starts a new entry. Leaving that comma out would still compile, but would merge two paragraphs
// with no empty line between them. Pieces inside a paragraph end in a space because fusing adds
// none.
const char* const kParagraphs[] = {
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Etiam et nibh vel justo pellentesque laoreet "
    "facilisis sit amet augue. Nunc faucibus, ipsum non ullamcorper tristique, diam magna molestie libero, "
    "nec imperdiet nunc tortor non lectus. Suspendisse eu luctus justo. Curabitur libero justo, laoreet "
    "tempor accumsan at, posuere eget sapien. Aliquam viverra ante a sem suscipit euismod. Ut nulla odio, "
    "vulputate eu congue eget, lacinia vitae mauris. Fusce nisi felis, feugiat a euismod eget, accumsan eu "
    "ipsum. Pellentesque laoreet, erat in blandit cursus, dui odio pulvinar magna, et facilisis augue ligula "
    "ac urna. Etiam quis velit feugiat quam suscipit congue. Vestibulum neque leo, auctor eget commodo at, "
    "sagittis eget erat. Donec vel erat ipsum. Suspendisse urna nunc, euismod sed suscipit vel, sodales non "
    "ipsum.",
    "Fusce condimentum ultrices est, eu luctus dolor blandit non. Mauris facilisis condimentum ipsum, sit "
    "amet pulvinar dui facilisis sit amet. Donec consectetur varius dolor, eu mattis nisl pulvinar in. "
    "Quisque eget nisi suscipit nunc aliquam luctus. Proin non nunc quis urna eleifend fringilla ac ac nunc. "
    "Vivamus libero purus, faucibus vitae porta sed, consequat vitae libero. Aliquam tincidunt velit at nibh "
    "rhoncus consectetur. Vestibulum tempor sem a massa consequat facilisis. Praesent aliquet, arcu id "
    "malesuada venenatis, libero lectus interdum orci, vel mollis libero justo pretium mauris. Maecenas ac "
    "placerat augue.",
    "Vivamus quis metus justo. Etiam id tristique dui. Suspendisse porttitor ante ac nisl varius in aliquam "
    "erat feugiat. Suspendisse porta eros ut dolor interdum volutpat. Ut quis felis nec sapien elementum "
    "sollicitudin. Aliquam nec turpis nisi. Curabitur nec mauris nec sem blandit gravida vel quis nibh. "
    "Morbi eu auctor felis. Aenean viverra velit fermentum nisl ornare dignissim. Aliquam consectetur "
    "iaculis pharetra. Etiam non tempus felis. Praesent fringilla orci ac turpis semper ultricies. Sed "
    "rhoncus molestie suscipit. Suspendisse nibh nibh, fringilla quis iaculis non, viverra in urna. Ut nec "
    "justo nisl, iaculis mattis tellus. In et nisl non leo ullamcorper lobortis at quis ante. Etiam in lorem "
    "neque. Curabitur tempor, elit et porttitor condimentum, mauris lorem scelerisque leo, eget sagittis "
    "nibh leo eget orci. Nullam lobortis risus nec quam varius cursus.",
    "Phasellus mollis, nisl quis bibendum blandit, urna tellus malesuada neque, a vehicula est lorem sed "
    "lectus. Phasellus id felis metus, id dictum justo. In hac habitasse platea dictumst. Vivamus dignissim, "
    "nisi interdum sodales convallis, erat eros aliquam nulla, vitae commodo nisi justo et felis. Lorem "
    "ipsum dolor sit amet, consectetur adipiscing elit. Quisque rutrum dui at ante varius fermentum. "
    "Suspendisse imperdiet, leo vitae elementum vestibulum, urna tortor aliquet est, in suscipit enim turpis "
    "eu turpis. Duis rhoncus placerat massa et blandit. Ut enim elit, ultricies eget faucibus et, euismod "
    "hendrerit purus. Proin pharetra ligula eu tortor laoreet adipiscing et sed diam. Vestibulum a magna "
    "dolor, sed luctus lacus. Vivamus faucibus magna in turpis lobortis at porttitor velit tempus. Ut ipsum "
    "est, gravida elementum pharetra et, euismod non felis. Vivamus placerat ultrices fringilla. Ut ut "
    "lectus a eros adipiscing ornare nec sed diam. Nulla bibendum nisi ut elit ultricies at porta risus "
    "dictum. Nunc ultricies, lacus vel fringilla facilisis, urna urna iaculis libero, vel porta dui est quis "
    "massa.",
    "Vestibulum vel odio ac ante ornare eleifend. Vestibulum ante ipsum primis in faucibus orci luctus et "
    "ultrices posuere cubilia Curae; Nunc convallis condimentum neque a sagittis. Nam metus nisi, volutpat "
    "aliquam pellentesque porttitor, pretium eu lorem. Donec diam est, elementum in ultricies sit amet, "
    "sodales a nisl. Maecenas varius scelerisque nisl vitae aliquam. Quisque aliquet posuere nisi, sit amet "
    "suscipit odio aliquet id. Praesent id leo urna, sed euismod nisl. Donec non sapien imperdiet lorem "
    "gravida venenatis at ut purus. Nulla mattis, eros vel semper ornare, mi sem varius mi, ac hendrerit "
    "diam sapien ullamcorper neque. Integer sed lorem nibh. Pellentesque ac euismod nisi."};

// The array's length comes from its initialiser and the loop runs over the whole array, so a
// paragraph added there needs no change here.
std::string joinedParagraphs() {
    std::string joined;
    for (const char* paragraph : kParagraphs) {
        // The separator goes in front of a paragraph, and not before the first, so five paragraphs
        // get four separators and the result has no line feed at its end. Testing the result for
        // emptiness works because no paragraph is itself empty.
        if (!joined.empty()) joined += "\n\n";
        joined += paragraph;
    }
    return joined;
}

}  // namespace

const std::string& LoremIpsumElem::loremString() {
    // A function-local static is built on the first call, and later calls return the same object.
    // The reference therefore stays valid after the call, while setupLoremString takes a copy of
    // it into the element's text.
    static const std::string filler = joinedParagraphs();
    return filler;
}

LoremIpsumElem::LoremIpsumElem() {
    size = {200, 100};
    fontSize = 16;
    // A new element has its text from the start, so a copy or a freshly placed element needs no
    // further step to be filled.
    setupLoremString();
}

void LoremIpsumElem::initWithCoder(ui::Decoder& decoder) {
    // The base reading has to come first: if the filler were set before it, a stored text could
    // replace it.
    Element::initWithCoder(decoder);
    setupLoremString();
}

void LoremIpsumElem::constructView() {
    beginConstructView(loremIpsumView);
    // Nothing is made when the build is refused, and resize copes with the missing view. After
    // this line elementView is used without a test, so a true result must mean that it exists.
    if (!beginElementBuild(*this)) return;
    loremIpsumView = makeElementTextView(ui::Color::clear());
    styleElementTextView(*loremIpsumView, *this, ui::Font::systemFont(fontSize));
    elementView->addSubview(loremIpsumView);
    // The new view gets its frame and its colour only here, so this call must follow its creation.
    resize();
}

void LoremIpsumElem::destroyView() { takeAwayPiece(loremIpsumView); }

// The text never changes, so only the frame, face and colour follow the fields.
void LoremIpsumElem::resize() {
    // The base class is resized even when there is no text view, so the test for the view comes
    // after this call.
    Element::resize();
    if (!loremIpsumView) return;
    // Passing through an empty rectangle makes the next setFrame a real change of frame, even when
    // the element's rectangle is the same as before.
    loremIpsumView->setFrame({});
    loremIpsumView->setFrame(BoxPieces::contentRect(*this));
    loremIpsumView->setFont(ui::Font::systemFont(fontSize));
    colourElementTextView(*loremIpsumView, *this);
}

// The filler text is fixed, so there is no text row.
void LoremIpsumElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // The row receives fontTextField, a weak pointer, so the element does not keep the popover's
    // field alive once the popover is gone.
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, false, false);
}

// The copy's init already holds the filler text.
void LoremIpsumElem::copyExtraFieldsTo(Element& copy) const { copy.fontSize = fontSize; }

}  // namespace wm
