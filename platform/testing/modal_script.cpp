#include "platform/testing/modal_script.h"

#include <gtest/gtest.h>

namespace tubrix_test {

namespace {
void recordUnscripted(const tubrix_platform::ModalEvent& e)
{
    modalTranscript().push_back(ModalRecord{e.kind, e.caption, e.text, e.flags, e.owner, 0, false});
    ADD_FAILURE() << "unscripted modal " << e.kind << ": caption \"" << e.caption << "\", text \"" << e.text
                  << "\"";
}
}  // namespace

std::vector<ModalRecord>& modalTranscript()
{
    static std::vector<ModalRecord> list;
    return list;
}

void installFailingModalHook()
{
    tubrix_platform::setModalHook([](const tubrix_platform::ModalEvent& e, tubrix_platform::ModalAnswer&) {
        recordUnscripted(e);
        return false;
    });
}

ModalScript::ModalScript()
{
    tubrix_platform::setModalHook(
        [this](const tubrix_platform::ModalEvent& e, tubrix_platform::ModalAnswer& out) { return respond(e, out); });
}

ModalScript::~ModalScript()
{
    installFailingModalHook();
    for (std::size_t i = next_; i < answers_.size(); ++i)
        ADD_FAILURE() << "scripted answer never used: " << answers_[i].kind << " \"" << answers_[i].caption << "\"";
}

ModalScript& ModalScript::answer(const std::string& kind, INT_PTR result, const std::string& caption)
{
    tubrix_platform::ModalAnswer a;
    a.result = result;
    return answer(kind, std::move(a), caption);
}

ModalScript& ModalScript::answer(const std::string& kind, tubrix_platform::ModalAnswer full, const std::string& caption)
{
    answers_.push_back(Scripted{kind, caption, std::move(full)});
    return *this;
}

ModalScript& ModalScript::onDialog(const std::string& dialogName, std::function<void(HWND)> fn)
{
    tubrix_platform::ModalAnswer a;
    a.onDialog = std::move(fn);
    return answer("DialogBox", std::move(a), dialogName);
}

bool ModalScript::respond(const tubrix_platform::ModalEvent& e, tubrix_platform::ModalAnswer& out)
{
    if (next_ >= answers_.size() || answers_[next_].kind != e.kind ||
        (!answers_[next_].caption.empty() && answers_[next_].caption != e.caption)) {
        recordUnscripted(e);
        return false;
    }
    out = answers_[next_].answer;
    ++next_;
    modalTranscript().push_back(ModalRecord{e.kind, e.caption, e.text, e.flags, e.owner, out.result, true});
    return true;
}

}  // namespace tubrix_test
