/*
 * Sends mails through the compose sheet and reads the written files back to compare them with what
 * went in. A sent mail lands as an .eml file in the Outbox folder below the harness's home, and
 * MailReader turns such a file into named values. The delegate records each result with its error
 * text, so a test can check the answer and the file separately. One test leaves out the sheet and
 * composes messages directly, to try many texts. Sheets are filled in before they are presented,
 * and harness.runFor then gives the transitions their time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailMessage.h"
#include "platform/services/ServiceButton.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/testing/AppHarness.h"
#include "platform/testing/ServiceAnswers.h"
#include "platform/views/Label.h"
#include "tests/platform/services/MailReader.h"
#include "tests/platform/storage/ScopedEnvironment.h"

using ui::MailComposeResult;
using ui::MailComposeViewController;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Records the answers in order. With dismisses set to false the sheet stays up after it has
// answered, so a test can go on tapping it.
struct RecordingMailDelegate : ui::MailComposeViewControllerDelegate {
    std::vector<std::pair<MailComposeResult, std::string>> answers;
    bool dismisses = true;

    void mailComposeControllerDidFinishWithResult(MailComposeViewController* controller,
                                                  MailComposeResult result,
                                                  const std::string& error) override {
        answers.emplace_back(result, error);
        if (dismisses) controller->dismissModalViewControllerAnimated(true);
    }
};

struct Attachment {
    Bytes data;
    std::string mimeType;
    std::string fileName;
};

// Since 7 is odd, i * 7 runs through all 256 byte values in each block of 256. The term i / 256
// shifts each block by one, so b[0] is 0 but b[256] is 1, and a lost or swapped block shows up.
Bytes everyByte(std::size_t size) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xff);
    return b;
}

// Walks the tree depth first, parents before children. Only the label's own hidden flag counts: a
// visible label inside a hidden view is still collected.
void collectLabels(const ui::View& view, std::vector<std::string>& texts) {
    if (auto* label = dynamic_cast<const ui::Label*>(&view); label && !label->hidden())
        texts.push_back(label->text());
    for (const auto& sub : view.subviews()) collectLabels(*sub, texts);
}

// Looks for an entry equal to the whole text, not for a part of one.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class MailComposeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    // Shows a filled-in plain-text sheet, sent to one default recipient unless told otherwise. It
    // sets no copies, so the tests that need Cc build their own sheet.
    std::shared_ptr<MailComposeViewController> present(const std::string& subject, const std::string& body,
                                                       const std::vector<Attachment>& attachments = {},
                                                       const std::vector<std::string>& to = {
                                                           "team@example.com"}) {
        auto sheet = std::make_shared<MailComposeViewController>();
        sheet->mailComposeDelegate = delegate;
        sheet->setToRecipients(to);
        sheet->setSubject(subject);
        sheet->setMessageBody(body, false);
        for (const auto& a : attachments) sheet->addAttachmentData(a.data, a.mimeType, a.fileName);
        root->presentModalViewController(sheet, true);
        harness.runFor(0.5);
        return sheet;
    }

    // Gives bare file names; onlyMail puts the folder in front.
    std::vector<std::string> outbox() const {
        return ui::Files::listDirectory(harness.home() + "/Outbox", ".eml");
    }

    std::string onlyMail() const {
        auto mails = outbox();
        // A wrong count fails the test but does not stop it, so the empty list is handled below
        // before front() is called.
        EXPECT_EQ(mails.size(), 1u);
        return mails.empty() ? std::string() : harness.home() + "/Outbox/" + mails.front();
    }

    // Writes each attachment's bytes to a file of its own for MailReader to compare with. The
    // files lie beside the outbox, not in it, so outbox() does not count them.
    std::vector<std::string> expectedFiles(const std::vector<Attachment>& attachments) const {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < attachments.size(); ++i) {
            paths.push_back(harness.home() + "/expected-" + std::to_string(i));
            ui::Files::writeAtomically(paths.back(), attachments[i].data);
        }
        return paths;
    }

    ui::testing::AppHarness harness;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<RecordingMailDelegate> delegate = std::make_shared<RecordingMailDelegate>();
};

}  // namespace

TEST_F(MailComposeTest, ASentMailReadsBackWithItsHeadersTextAndAttachmentsByteExact) {
    const std::string subject = "Wiremark PDF File \"Übersicht – Seite 1\"";
    // Holds what a mail encoding can easily spoil: blank lines at the start, one line of 251
    // characters with a "=" in it, spaces before a line end, and characters outside ASCII.
    const std::string body =
        "\n\nCreated with Wiremark for iPad v1.3\n\nGet the latest version of Wiremark for iPad here: "
        "https://store.example.com/app?id=42&x=1\n" +
        std::string(150, 'w') + "=" + std::string(100, 'q') + "\ntrailing spaces   \nGrüße, 東京 🙂\n";
    // A real picture, two runs of binary bytes, a text with markup and an empty file. The names
    // bring in quotes, umlauts and a length that does not fit on one line.
    const std::vector<Attachment> attachments = {
        {ui::Image::filled({40, 30}, ui::Color::red())->pngData(), "image/png", "Plan - Page 1.png"},
        {everyByte(5000), "application/pdf", "Übersicht – Seite 1.pdf"},
        {everyByte(777), "file",
         "Projekt " + std::string("ünd Ärger ") + std::string("mit Äpfeln und Öl ") +
             "und noch mehr Text, der nicht auf eine Zeile passt.zip"},
        {Bytes{'<', 'b', '>', '\n'}, "text/plain", "say \"hi\".bmml"},
        {Bytes{}, "text/plain", "empty.txt"},
    };
    auto sheet = std::make_shared<MailComposeViewController>();
    sheet->mailComposeDelegate = delegate;
    sheet->setToRecipients({"a@example.com", "b@example.com"});
    sheet->setCcRecipients({"c@example.com"});
    sheet->setSubject(subject);
    sheet->setMessageBody(body, false);
    for (const auto& a : attachments) sheet->addAttachmentData(a.data, a.mimeType, a.fileName);
    ASSERT_TRUE(MailComposeViewController::canSendMail());
    root->presentModalViewController(sheet, true);
    harness.runFor(0.5);

    ASSERT_TRUE(ui::testing::tapMailSend());
    harness.runFor(1);
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].first, MailComposeResult::Sent);
    EXPECT_EQ(delegate->answers[0].second, "");
    EXPECT_EQ(ui::testing::visibleMailSheet(), nullptr);
    const std::string path = onlyMail();
    // The sheet has to name the very file that is found in the outbox.
    EXPECT_EQ(sheet->sentPath(), path);

    // The files are in the order of the attachments, so part i of the mail is compared with
    // attachment i.
    MailReader mail(path, expectedFiles(attachments));
    ASSERT_EQ(mail.status, 0);
    EXPECT_EQ(mail["defects"], "0");
    // The raw values concern the file as it was written, before decoding. Its longest line may
    // have 76 characters, although the body has one of 251.
    EXPECT_EQ(mail["raw.bare_lf"], "0");
    EXPECT_EQ(mail["raw.non_ascii"], "0");
    EXPECT_LE(std::stoi(mail["raw.max_line"]), 76);
    EXPECT_EQ(mail["header.From"], "wiremark@localhost");
    EXPECT_EQ(mail["header.To"], "a@example.com, b@example.com");
    EXPECT_EQ(mail["header.Cc"], "c@example.com");
    EXPECT_EQ(mail["header.Subject"], subject);
    EXPECT_EQ(mail["header.MIME-Version"], "1.0");
    // The date changes from run to run, so the test asks only that there is one.
    EXPECT_NE(mail["header.Date"], "<missing>");
    EXPECT_EQ(mail["content_type"], "multipart/mixed");
    EXPECT_EQ(mail["text.type"], "text/plain");
    EXPECT_EQ(mail["text.charset"], "utf-8");
    EXPECT_EQ(mail["text.content"], body);
    ASSERT_EQ(mail["attachments"], std::to_string(attachments.size()));
    // The third attachment was given the type "file", which has no subtype, and goes out as
    // application/octet-stream.
    const std::vector<std::string> types = {"image/png", "application/pdf", "application/octet-stream",
                                            "text/plain", "text/plain"};
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        const std::string part = "part." + std::to_string(i) + ".";
        EXPECT_EQ(mail[part + "filename"], attachments[i].fileName) << i;
        // The name is carried in two places, and both have to give back the full original, umlauts
        // and quotes included.
        EXPECT_EQ(mail[part + "name_param"], attachments[i].fileName) << i;
        EXPECT_EQ(mail[part + "type"], types[i]) << i;
        EXPECT_EQ(mail[part + "length"], std::to_string(attachments[i].data.size())) << i;
        EXPECT_EQ(mail[part + "same"], "yes") << i;
    }
}

TEST_F(MailComposeTest, SubjectsAndBodiesOfAnyTextComeBackAsWritten) {
    struct Case {
        std::string subject;
        std::string body;
    };
    // Covers an empty mail, overlong lines with and without spaces, multi-byte characters that
    // must survive folding, and a subject that already looks like an encoded word and must come
    // back undecoded. Bodies with lines that start with a dot or with "From" are here because some
    // mail tools treat those specially.
    const std::vector<Case> cases = {
        {"", ""},
        {"Plan - Page 1.png", "one line"},
        {"A rather long subject line that goes on and on, well past the seventy-six characters of a line",
         "line one\r\nline two\r\n"},
        {std::string(120, 'x'), std::string(300, '=')},
        {"Café – Seite 1", "tab\tin the middle and at the end\t\nspace at the end \n"},
        {"🙂🙃😀 emoji all the way "
         "🙂🙃😀🙂🙃😀🙂🙃😀🙂🙃😀🙂🙃😀🙂🙃😀 "
         "and "
         "more",
         "🙂 " + std::string(80, 'y') + "🙂"},
        {"looks like =?UTF-8?B?Zm9v?= an encoded word", ".\nFrom the start\n..\n"},
        {"東京の新しいプロジェクトのページ一覧と説明書、それからもう少し長い題名", "東京\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ui::MailMessage message;
        message.toRecipients = {"team@example.com"};
        message.subject = cases[i].subject;
        message.body = cases[i].body;
        std::string error;
        // Composed without a sheet, so nothing reaches the outbox. On failure the result is empty
        // and error says why.
        auto text = message.compose(error);
        ASSERT_TRUE(text) << error;
        const std::string path = harness.home() + "/case-" + std::to_string(i) + ".eml";
        ASSERT_TRUE(ui::Files::writeAtomically(path, *text));
        MailReader mail(path);
        ASSERT_EQ(mail.status, 0) << i;
        EXPECT_EQ(mail["defects"], "0") << i;
        EXPECT_LE(std::stoi(mail["raw.max_line"]), 76) << i;
        EXPECT_EQ(mail["raw.non_ascii"], "0") << i;
        EXPECT_EQ(mail["header.Subject"], cases[i].subject) << i;
        std::string expectedBody;  // the text part's line ends are CRLF on the wire
        for (std::size_t k = 0; k < cases[i].body.size(); ++k) {
            // Drops a \r only when a \n follows, so "line one\r\nline two\r\n" is expected back as
            // "line one\nline two\n". A lone \r, or one at the very end, would be kept.
            if (cases[i].body[k] == '\r' && k + 1 < cases[i].body.size() && cases[i].body[k + 1] == '\n')
                continue;
            expectedBody += cases[i].body[k];
        }
        EXPECT_EQ(mail["text.content"], expectedBody) << i;
    }
}

TEST_F(MailComposeTest, LineBreaksInTheSubjectFileNameOrTypeNeverStartAHeader) {
    // The first three fields go into the mail; the shown ones are what a reader has to find in it.
    struct Case {
        std::string subject;
        std::string fileName;
        std::string mimeType;
        std::string shownSubject;
        std::string shownFileName;
        std::string shownType;
    };
    // In subjects and file names each \r and each \n becomes one space, so "\r\n" leaves two
    // spaces and "\n" leaves one. A type with a line break is not repaired but replaced as a whole
    // by application/octet-stream.
    const std::vector<Case> cases = {
        {"Hi\r\nBcc: victim@example.com", "a.png", "image/png", "Hi  Bcc: victim@example.com", "a.png",
         "image/png"},
        {"Hi\nX-Injected: 1", "a.png", "image/png", "Hi X-Injected: 1", "a.png", "image/png"},
        {"Plain", "a.png\r\nContent-Type: text/html\r\n\r\n<b>", "image/png", "Plain",
         "a.png  Content-Type: text/html    <b>", "image/png"},
        {"Plain", "b.pdf", "application/pdf\r\nX-Injected: 1", "Plain", "b.pdf", "application/octet-stream"},
        {"Über\r\nBcc: victim@example.com", "Ü\r\nX-Injected: 1.pdf", "application/pdf",
         "Über  Bcc: victim@example.com", "Ü  X-Injected: 1.pdf", "application/pdf"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto sheet =
            present(cases[i].subject, "body", {{Bytes{1, 2, 3}, cases[i].mimeType, cases[i].fileName}});
        sheet->send();
        harness.runFor(1);
        // The delegate is shared by all rounds, so its list grows by one each time.
        ASSERT_EQ(delegate->answers.size(), i + 1);
        EXPECT_EQ(delegate->answers[i].first, MailComposeResult::Sent) << i;
        // Mails from earlier rounds are still in the outbox, so the path comes from the sheet and
        // not from onlyMail.
        const std::string path = sheet->sentPath();
        MailReader mail(path);
        // Comparing the full list of names, in order, catches any extra header, a Bcc included.
        EXPECT_EQ(mail["headers"], "Date,From,To,Subject,Message-ID,MIME-Version,Content-Type") << i;
        EXPECT_EQ(mail["defects"], "0") << i;
        EXPECT_EQ(mail["header.Subject"], cases[i].shownSubject) << i;
        EXPECT_EQ(mail["attachments"], "1") << i;
        EXPECT_EQ(mail["part.0.filename"], cases[i].shownFileName) << i;
        EXPECT_EQ(mail["part.0.type"], cases[i].shownType) << i;
        EXPECT_EQ(mail["part.0.length"], "3") << i;
        EXPECT_EQ(mail.values.count("header.X-Injected"), 0u);
    }
}

TEST_F(MailComposeTest, AnAddressWithALineBreakFailsTheMailAndWritesNothing) {
    ScopedEnvironment env;
    struct Case {
        std::vector<std::string> to;
        std::vector<std::string> cc;
        std::optional<std::string> from;
        std::string errorMentions;
    };
    // The line break sits in the first recipient, in a later one, in a copy and in the sender; the
    // last case has a recipient of blanks alone. An address is not cleaned up as a subject is: one
    // bad address fails the whole mail. The last field is a word the error has to contain, which
    // shows that the right field was blamed.
    const std::vector<Case> cases = {
        {{"a@example.com\r\nBcc: victim@example.com"}, {}, std::nullopt, "recipient"},
        {{"a@example.com", "b@example.com\n"}, {}, std::nullopt, "recipient"},
        {{"a@example.com"}, {"c@example.com\rX: 1"}, std::nullopt, "copy"},
        {{"a@example.com"}, {}, "me@example.com\r\nBcc: victim@example.com", "sender"},
        {{"   "}, {}, std::nullopt, "recipient"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Set anew in each round. The empty optional in the last case takes away the bad sender of
        // the case before, which could otherwise be the reason for the failure.
        env.set("WIREMARK_MAIL_FROM", cases[i].from);
        auto sheet = std::make_shared<MailComposeViewController>();
        sheet->mailComposeDelegate = delegate;
        sheet->setToRecipients(cases[i].to);
        sheet->setCcRecipients(cases[i].cc);
        sheet->setSubject("Hello");
        root->presentModalViewController(sheet, false);
        ASSERT_TRUE(ui::testing::tapMailSend());
        // Lets the dismissed sheet go before the next round presents another.
        harness.runFor(1);
        ASSERT_EQ(delegate->answers.size(), i + 1);
        EXPECT_EQ(delegate->answers[i].first, MailComposeResult::Failed) << i;
        EXPECT_NE(delegate->answers[i].second.find(cases[i].errorMentions), std::string::npos)
            << i << ": " << delegate->answers[i].second;
        // The error stays on one line, so the line break from the address has not been passed on
        // in it.
        EXPECT_EQ(delegate->answers[i].second.find('\n'), std::string::npos) << i;
        EXPECT_TRUE(outbox().empty()) << i;
    }
}

TEST_F(MailComposeTest, TheSenderIsTheSettingWhenThereIsOne) {
    ScopedEnvironment env;
    env.set("WIREMARK_MAIL_FROM", "Designer <designer@example.com>");
    present("Hello", "body");
    ASSERT_TRUE(ui::testing::tapMailSend());
    // Read right after the tap, with no run of the harness: the file is already there when the tap
    // returns.
    MailReader mail(onlyMail());
    EXPECT_EQ(mail["header.From"], "Designer <designer@example.com>");
}

TEST_F(MailComposeTest, AnHtmlBodyGoesAsHtml) {
    auto sheet = std::make_shared<MailComposeViewController>();
    sheet->mailComposeDelegate = delegate;
    // The second argument marks the body as HTML; the other tests of the sheet pass false or set
    // no body.
    sheet->setMessageBody("<p>Hello <b>world</b></p>", true);
    root->presentModalViewController(sheet, false);
    sheet->send();
    MailReader mail(onlyMail());
    EXPECT_EQ(mail["text.type"], "text/html");
    EXPECT_EQ(mail["text.content"], "<p>Hello <b>world</b></p>");
    // No recipients were set, and the mail still goes out, just without a To header. That differs
    // from a recipient made of blanks, which fails the mail.
    EXPECT_EQ(mail.values.count("header.To"), 0u);
}

TEST_F(MailComposeTest, CancelTellsTheDelegateAndWritesNothing) {
    present("Plan", "body", {{Bytes{1}, "image/png", "Plan.png"}});
    ASSERT_TRUE(ui::testing::tapMailCancel());
    harness.runFor(1);
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].first, MailComposeResult::Cancelled);
    // Cancelling is not an error, so the text stays empty.
    EXPECT_EQ(delegate->answers[0].second, "");
    EXPECT_TRUE(outbox().empty());
    EXPECT_EQ(ui::testing::visibleMailSheet(), nullptr);
    // With the sheet gone there is no button to tap, and the helper reports false.
    EXPECT_FALSE(ui::testing::tapMailSend());
}

TEST_F(MailComposeTest, OnlyTheFirstAnswerCounts) {
    // Keeps the sheet on show after its first answer, so that the later taps reach the same sheet.
    delegate->dismisses = false;
    present("Plan", "body");
    ASSERT_TRUE(ui::testing::tapMailSend());
    // The tap itself still succeeds, but the sheet has already answered. Neither a second answer
    // nor a second file may come of it, and the cancel after it must not change Sent into
    // Cancelled.
    ASSERT_TRUE(ui::testing::tapMailSend());
    ASSERT_TRUE(ui::testing::tapMailCancel());
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].first, MailComposeResult::Sent);
    EXPECT_EQ(outbox().size(), 1u);
}

TEST_F(MailComposeTest, EveryMailGetsAFileOfItsOwn) {
    for (int i = 0; i < 5; ++i) {
        // All five mails are alike, so a file name made from the contents alone would make each
        // mail replace the last, leaving fewer than five files.
        present("Same subject", "Same body")->send();
        harness.runFor(1);
    }
    EXPECT_EQ(outbox().size(), 5u);
    EXPECT_EQ(delegate->answers.size(), 5u);
}

TEST_F(MailComposeTest, WithoutAnOutboxMailCannotBeSentAndSendingFails) {
    // A file where the folder should be: the folder cannot be made, whoever runs the test.
    ASSERT_TRUE(ui::Files::writeAtomically(harness.home() + "/Outbox", std::string_view("in the way")));
    // The check has to notice that the folder cannot be made, before anyone fills in a mail.
    EXPECT_FALSE(MailComposeViewController::canSendMail());

    // The sheet can be shown all the same; the failure comes with the send, and the error has to
    // name the outbox.
    present("Plan", "body");
    ASSERT_TRUE(ui::testing::tapMailSend());
    ASSERT_EQ(delegate->answers.size(), 1u);
    EXPECT_EQ(delegate->answers[0].first, MailComposeResult::Failed);
    EXPECT_NE(delegate->answers[0].second.find("outbox"), std::string::npos) << delegate->answers[0].second;

    // Without a delegate the sheet takes itself away.
    auto orphan = std::make_shared<MailComposeViewController>();
    root->presentModalViewController(orphan, false);
    ASSERT_TRUE(ui::testing::tapMailSend());
    harness.runFor(1);
    // The orphan's send fails too, for the same reason, yet it counts as finished and does not
    // stay on the screen with nobody to dismiss it.
    EXPECT_TRUE(orphan->isFinished());
    EXPECT_EQ(ui::testing::visibleMailSheet(), nullptr);
}

TEST_F(MailComposeTest, AFreshHomeCanSendMailAndTheCheckLeavesNothingBehind) {
    EXPECT_TRUE(MailComposeViewController::canSendMail());
    // Asking has an effect: the folder exists after canSendMail, even though no mail has been
    // written.
    EXPECT_TRUE(ui::Files::isDirectory(harness.home() + "/Outbox"));
    std::error_code ec;
    // The error code keeps is_empty from throwing if the folder is not there; it then gives false
    // and the test fails in the normal way.
    EXPECT_TRUE(std::filesystem::is_empty(harness.home() + "/Outbox", ec));
}

TEST_F(MailComposeTest, TheSheetShowsRecipientsSubjectBodyAndAttachments) {
    auto sheet = present("Wiremark Support Request", "Hello there",
                         {{Bytes(2048), "image/png", "Plan.png"}, {Bytes(10), "text/plain", "Page.bmml"}},
                         {"support@example.com", "second@example.com"});
    std::vector<std::string> texts;
    collectLabels(*sheet->view(), texts);
    EXPECT_TRUE(contains(texts, "To: support@example.com, second@example.com"));
    EXPECT_TRUE(contains(texts, "Subject: Wiremark Support Request"));
    EXPECT_TRUE(contains(texts, "Hello there"));
    EXPECT_TRUE(contains(texts, "Attached: Plan.png (2 KB), Page.bmml (10 bytes)"));
    // The titles of the buttons turn up as labels as well, because the walk goes down into every
    // subview.
    EXPECT_TRUE(contains(texts, "Send"));
    EXPECT_TRUE(contains(texts, "Cancel"));
    // No copies were set, so there must be no line with an empty Cc.
    EXPECT_FALSE(contains(texts, "Cc: "));
    // The buttons sit inside the sheet, on the screen.
    const ui::Rect sheetFrame = sheet->view()->frame();
    // The null target gives the button's place outside the sheet's own coordinates, so that it can
    // be compared with the sheet's frame. The test checks the left and right edges.
    const ui::Rect send = sheet->sendButton()->convertRectTo(sheet->sendButton()->bounds(), nullptr);
    EXPECT_GE(send.origin.x, sheetFrame.origin.x);
    EXPECT_LE(send.origin.x + send.size.width, sheetFrame.origin.x + sheetFrame.size.width);
}
