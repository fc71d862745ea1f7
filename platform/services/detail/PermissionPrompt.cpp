#include "platform/services/detail/PermissionPrompt.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/detail/Deliver.h"

namespace platform::detail {

namespace {

void answerInBackground(const PermissionPrompt::Completion& completion, int64_t status) {
    if (!completion) return;
    DispatchQueue::global().async([completion, status] { completion(status); });
}

}  // namespace

PermissionPrompt::PermissionPrompt(std::string name, int64_t granted, int64_t denied, int64_t highest)
    : file_(std::move(name)), granted_(granted), denied_(denied), highest_(highest), answer_(denied) {}

void PermissionPrompt::load() {
    auto stored = file_.loadIfSandboxChanged();
    if (!stored) return;
    int64_t s = stored->get("status").integerValue();
    status_ = s >= 0 && s <= highest_ ? s : 0;
}

int64_t PermissionPrompt::status() {
    std::lock_guard lock(mutex_);
    load();
    return status_;
}

void PermissionPrompt::request(Completion completion) {
    Presenter presenter;
    int64_t answer;
    double latency;
    {
        std::lock_guard lock(mutex_);
        load();
        if (status_ != 0) {
            answerInBackground(completion, status_);
            return;
        }
        waiting_.push_back(std::move(completion));
        if (prompting_) return;  // one prompt at a time; this request waits for its answer
        prompting_ = true;
        ++prompts_;
        presenter = presenter_;
        answer = answer_;
        latency = latency_;
    }
    if (presenter) {
        DispatchQueue::main().async([this, presenter] {
            presenter([this](bool allow) { settle(allow ? granted_ : denied_); });
        });
    } else {
        deliverOnMain(latency, [this, answer] { settle(answer); });
    }
}

void PermissionPrompt::settle(int64_t status) {
    std::vector<Completion> waiting;
    {
        std::lock_guard lock(mutex_);
        load();
        status_ = status;
        prompting_ = false;
        file_.write(Dict{{"status", status}});
        waiting.swap(waiting_);
    }
    for (auto& completion : waiting) answerInBackground(completion, status);
}

void PermissionPrompt::setPresenter(Presenter presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

void PermissionPrompt::setScriptedAnswer(int64_t status, double latency) {
    std::lock_guard lock(mutex_);
    answer_ = status;
    latency_ = latency;
}

void PermissionPrompt::setStatus(int64_t status) {
    std::lock_guard lock(mutex_);
    load();
    status_ = status;
    file_.write(Dict{{"status", status}});
}

size_t PermissionPrompt::promptCount() {
    std::lock_guard lock(mutex_);
    return prompts_;
}

void PermissionPrompt::resetForTesting() {
    std::lock_guard lock(mutex_);
    file_.forget();
    status_ = 0;
    presenter_ = {};
    answer_ = denied_;
    latency_ = 0;
    prompts_ = 0;
    prompting_ = false;
    waiting_.clear();
}

}  // namespace platform::detail
