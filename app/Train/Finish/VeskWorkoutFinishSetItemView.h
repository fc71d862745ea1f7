#pragma once
// VeskWorkoutFinishSetItemView: one finished set on a result card: its number in a black dot, the set text,
// and from the trailing edge back the estimated one-repetition maximum, a divider, the effort and the "best"
// badge of the workout's best set. The chain closes up around the texts that are absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskWorkoutFinishSetItemView : public platform::View {
public:
    VeskWorkoutFinishSetItemView();
    std::string className() const override { return "VeskWorkoutFinishSetItemView"; }

    // index is the 1-based set number; rm and rpe absent (or empty) leave their places out.
    void configWithIndex(int64_t index, const std::string& sku, const std::optional<std::string>& rm,
                         const std::optional<std::string>& rpe, bool isBest);
    // The bold or the regular 1RM font.
    void changeRMLabelFont(bool bold);

    const std::shared_ptr<platform::Label>& indexLabel() const { return indexLabel_; }
    const std::shared_ptr<platform::Label>& skuLabel() const { return skuLabel_; }
    const std::shared_ptr<platform::Label>& rmLabel() const { return rmLabel_; }
    const std::shared_ptr<platform::Label>& rpeLabel() const { return rpeLabel_; }
    const std::shared_ptr<platform::Label>& bestLabel() const { return bestLabel_; }
    const platform::ViewPtr& bestBgView() const { return bestBgView_; }
    const platform::ViewPtr& lineView() const { return lineView_; }

private:
    std::shared_ptr<platform::Label> indexLabel_, skuLabel_, rmLabel_, rpeLabel_, bestLabel_;
    platform::ViewPtr bestBgView_, lineView_;
};
