// The application's life: recorded creation, the main form, the message loop, closing, and what
// becomes of exceptions at start-up and while a message is handled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "Program.h"
#include "ui/base/Resources.h"
#include "ui/rtti/PropInfo.h"
#include "ui/stream/BinaryWriter.h"
#include "ui/stream/TextReader.h"

namespace {

using namespace ui;

// Runs small programs on the headless platform and checks the order of what they wrote to gLog,
// the exit code and the message boxes. The programs are plain function pointers and cannot capture
// anything, so they share state with the test through gLog, FormA and FormB. Messages posted
// before the message loop starts are handled inside it, which is how a test acts on a running
// application. SetUp registers the descriptions that the two small forms are created from.
std::vector<std::string> gLog;

// The cast is unchecked, so this may be called only while the headless platform is the current
// one.
THeadlessPlatform& Headless() {
  return static_cast<THeadlessPlatform&>(Platform());
}

// Two small forms with descriptions of their own, to watch the order of creation.
template <char Letter>
class TLetterForm : public TForm {
 public:
  TLetterForm() { gLog.push_back(std::string("create ") + Letter); }
  // Each letter is a separate instantiation with its own pair of statics, so 'A' is described as
  // "TFormA", the class named in the description registered as TFORMA. The name comes first
  // because info is built from it.
  static const TClassInfo& StaticClass() {
    static const std::string name = std::string("TForm") + Letter;
    static const TClassInfo info{name, &TForm::StaticClass()};
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
using TFormA = TLetterForm<'A'>;
using TFormB = TLetterForm<'B'>;
TFormA* FormA = nullptr;
TFormB* FormB = nullptr;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gLog is global and outlives the fixture, so entries of an earlier test in the same process
    // would otherwise be compared too.
    gLog.clear();
    for (auto [name, text] :
         {std::pair{"TFORMA",
                    "TFormA FormA { Caption = \"A\" ClientWidth = 200 ClientHeight = 100 }"},
          std::pair{"TFORMB", "TFormB FormB { Caption = \"B\" }"}}) {
      // The text goes through the binary format before it is registered. The bytes live in a
      // member and so outlast SetUp, and growing the outer vector moves the inner ones without
      // moving their contents.
      stored_.push_back(stream::BinaryWriter::Write(stream::TextReader::Read(text)));
      RegisterResource(name, stored_.back());
    }
  }
  // Runs `program` as the main program of the test's process context, on the headless platform.
  int Run(void (*program)()) { return process_.Run(program); }
  std::vector<std::vector<std::uint8_t>> stored_;
  // The order of the members matters. They are destroyed in reverse, so the process context goes
  // before the stored resource bytes, and boxes_ must follow process_ because its initializer uses
  // it.
  testing_support::TFreshProcess process_;
  std::shared_ptr<const std::vector<THeadlessPlatform::Message>> boxes_ =
      process_.Headless().SharedMessages();
};

TEST_F(ApplicationTest, FormsAreRecordedThenCreatedInOrderAndTheFirstIsShownAsMain) {
  const int code = Run([] {
    Application->Initialize();
    Application->CreateForm(FormA);
    Application->CreateForm(FormB);
    // Both pointers are still null after CreateForm; the forms come into being once
    // Application->Run() is called, which the log shows as "create A" following "only recorded".
    gLog.push_back(FormA || FormB ? "created early" : "only recorded");
    Headless().PostMessage([] {
      gLog.push_back(Application->MainForm() == FormA ? "main A" : "main ?");
      gLog.push_back(FormA->Visible() ? "A shown" : "A hidden");
      gLog.push_back(FormB->Visible() ? "B shown" : "B hidden");
      gLog.push_back("title " + Headless().WindowOf(*FormA)->Caption());
      FormA->Close();
    });
    Application->Run();
    // Tells the two ways out of the loop apart: ended by closing the main form, or merely out of
    // messages.
    gLog.push_back(Headless().RanDry() ? "ran dry" : "terminated");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"only recorded", "create A", "create B", "main A",
                                            "A shown", "B hidden", "title A", "terminated"}));
  EXPECT_TRUE(boxes_->empty());
}

TEST_F(ApplicationTest, ClosingTheMainFormEndsTheLoopOnceWithExitCodeZero) {
  const int code = Run([] {
    Application->CreateForm(FormA);
    Headless().PostMessage([] {
      int queries = 0;
      // The handler closes the form again from inside its own close query. If that inner call were
      // not ignored, it would ask again and recurse without end.
      FormA->OnCloseQuery = [&queries](TObject*, bool&) {
        ++queries;
        FormA->Close();  // a close while closing does nothing
      };
      FormA->Close();
      FormA->Close();  // termination is already under way
      // Two queries come from the two outer calls of Close(), one each, and none from the inner
      // call. The second outer call still asks but posts no second quit message.
      gLog.push_back("queries " + std::to_string(queries));
      gLog.push_back("quit posts " + std::to_string(Headless().QuitMessagesPosted()));
      // Closing only posts the quit message. Until the loop reaches it the application does not
      // count as terminated, and the message queued earlier is still handled.
      gLog.push_back(Application->Terminated() ? "terminated early" : "still running");
    });
    // The quit message comes after messages already pending.
    Headless().PostMessage([] { gLog.push_back("pending message handled"); });
    Application->Run();
    gLog.push_back(Headless().RanDry() ? "ran dry" : "terminated");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"create A", "queries 2", "quit posts 1", "still running",
                                      "pending message handled", "terminated"}));
}

TEST_F(ApplicationTest, AnExceptionWhileHandlingAMessageIsShownAndTheLoopGoesOn) {
  const int code = Run([] {
    Application->CreateForm(FormA);
    // The third message is the proof: it is handled, and can close the form, only if the loop
    // survived both exceptions before it.
    Headless().PostMessage([] { throw std::runtime_error("handler failed"); });
    Headless().PostMessage([] { throw EAbort(); });
    Headless().PostMessage([] {
      gLog.push_back("next message handled");
      FormA->Close();
    });
    Application->Run();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"create A", "next message handled"}));
  // The abort is dropped silently; the other shows one error dialog.
  ASSERT_EQ(boxes_->size(), 1u);
  EXPECT_EQ((*boxes_)[0].kind, TMessageKind::Error);
  EXPECT_EQ((*boxes_)[0].text, "handler failed");
}

TEST_F(ApplicationTest, PostedCallsRunAfterTheCurrentMessage) {
  Run([] {
    Application->CreateForm(FormA);
    Headless().PostMessage([] {
      // The call is queued during message 1 but must wait for message 2 as well, because posted
      // calls run when no message is pending.
      PostCall([] { gLog.push_back("posted call"); });
      gLog.push_back("message 1 ends");
    });
    Headless().PostMessage([] { gLog.push_back("message 2"); });
    Application->Run();
  });
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"create A", "message 1 ends", "message 2", "posted call"}));
}

TEST_F(ApplicationTest, AStartUpExceptionGivesAnErrorBoxAndExitCodeOne) {
  // Replaces the description registered by SetUp with an empty one. This has to happen before Run,
  // where the forms are created.
  RegisterResource("TFORMB", {});
  testing::internal::CaptureStderr();
  const int code = Run([] {
    Application->CreateForm(FormA);
    Application->CreateForm(FormB);  // has no description: construction fails
    Application->Run();
  });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The failed creation leaves the variable null, so no pointer to a half-built form remains. The
  // failure is reported twice, on standard error and in a box.
  EXPECT_EQ(FormB, nullptr);
  EXPECT_NE(err.find("Brindlow: "), std::string::npos);
  ASSERT_EQ(boxes_->size(), 1u);
  EXPECT_EQ((*boxes_)[0].kind, TMessageKind::Error);
  EXPECT_FALSE((*boxes_)[0].text.empty());
}

TEST_F(ApplicationTest, TheRealProgramStartsShowsItsWindowAndClosesWithZero) {
  const int code = Run([] {
    // Posted before Brindlow() because that call returns only after the message loop has ended.
    Headless().PostMessage([] {
      gLog.push_back(Form1 && Form1->Visible() ? "Form1 shown" : "no form");
      Form1->Close();
    });
    Brindlow();
    gLog.push_back(Headless().RanDry() ? "ran dry" : "terminated");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(gLog, (std::vector<std::string>{"Form1 shown", "terminated"}));
  EXPECT_TRUE(boxes_->empty());
}

}  // namespace
