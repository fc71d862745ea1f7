#pragma once
// ActivityViewController: the share sheet (the platform's UIActivityViewController), kept thin: nothing is
// shared anywhere. Each sheet that appears records its items (recorded()); the sheet lists them, file
// addresses as their paths, over a dimmed screen with a "Done" button that dismisses it and tells the
// completion that nothing was shared.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class ActivityViewController : public ViewController {
public:
    // The activity chosen (none here) and whether it completed.
    using Completion = std::function<void(const std::string& activityType, bool completed)>;

    // Items are texts or file addresses ("file:///…" or plain paths).
    explicit ActivityViewController(std::vector<std::string> items);
    std::string className() const override { return "UIActivityViewController"; }

    const std::vector<std::string>& activityItems() const { return items_; }
    void setCompletionWithItemsHandler(Completion completion) { completion_ = std::move(completion); }
    // What the sheet shows for an item: a file address as its path, anything else as it is.
    static std::string displayText(const std::string& item);

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    // Every sheet's items, in the order the sheets appeared.
    static const std::vector<std::vector<std::string>>& recorded();
    static void resetForTesting();

private:
    void done();

    std::vector<std::string> items_;
    Completion completion_;
    ViewPtr card_;
    std::vector<ViewPtr> rows_;
};

}  // namespace platform
