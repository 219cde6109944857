// Scripted answers for modal windows in tests. Without a script every modal
// fails the test with its caption and text and is cancelled, so no test hangs.
//
//   tubrix_test::ModalScript script;
//   script.answer("MessageBox", IDYES, "Please confirm delete");
//   ... code that shows the box ...
//   EXPECT_EQ(script.transcript().size(), 1u);
//
// Answers are consumed in order; each must match the next modal's kind and,
// when given, its caption (or dialog name). A script destroyed with answers
// left fails the test.
#pragma once

#include "platform/modal_hook.h"

#include <functional>
#include <string>
#include <vector>

namespace tubrix_test {

struct ModalRecord {
    std::string kind;
    std::string caption;
    std::string text;
    UINT flags = 0;
    HWND owner = nullptr;
    INT_PTR answer = 0;
    bool scripted = false;
};

// Every modal shown since the test began, scripted or not.
std::vector<ModalRecord>& modalTranscript();
// The hook in force without a script: every modal is an unscripted failure.
void installFailingModalHook();

class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next modal of this kind (and caption, when not empty) gets result.
    ModalScript& answer(const std::string& kind, INT_PTR result, const std::string& caption = "");
    // The next modal gets a full answer (paths, colours, a callback on the live dialog...).
    ModalScript& answer(const std::string& kind, tubrix_platform::ModalAnswer full, const std::string& caption = "");
    // The next program dialog of this resource name ("DialogBox") runs fn on the
    // live dialog; fn sets texts, clicks buttons and ends the dialog.
    ModalScript& onDialog(const std::string& dialogName, std::function<void(HWND dialog)> fn);
    std::size_t pending() const { return answers_.size() - next_; }
    const std::vector<ModalRecord>& transcript() const { return modalTranscript(); }

private:
    struct Scripted {
        std::string kind;
        std::string caption;
        tubrix_platform::ModalAnswer answer;
    };
    bool respond(const tubrix_platform::ModalEvent& event, tubrix_platform::ModalAnswer& out);
    std::vector<Scripted> answers_;
    std::size_t next_ = 0;
};

}  // namespace tubrix_test
