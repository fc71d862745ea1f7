#pragma once
// The four rows of the benchmark-lift question, 60 points high each: which lift (a tap cycles it), the
// weight with its kilograms / pounds switch, the repetitions, and the estimated one-repetition maximum whose
// title asks for the explanation. Each row reports to its owner through a one-operation delegate.
//
// The weight and repetitions fields take digits on the number pad and keep their number between 1 and the
// row's maximum while typing: an empty field refuses a first number below 1 and shows "1", a number above the
// maximum shows the maximum at once, and a field left empty shows "1" when editing ends. Every change reaches
// the delegate. The rows read their starting values from the user row once, when made (make()).
//
// Ids: "guide.rm.benchmark", "guide.rm.benchmark.value", "guide.rm.lift.input", "guide.rm.lift.unit",
// "guide.rm.reps.input", "guide.rm.result.explain", "guide.rm.result.value", "guide.rm.result.unit".
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class VeskGuideRMConfigBenchmarkViewDelegate {
public:
    virtual ~VeskGuideRMConfigBenchmarkViewDelegate() = default;
    virtual void changeBenchmark() = 0;
};

class VeskGuideRMConfigLiftViewDelegate {
public:
    virtual ~VeskGuideRMConfigLiftViewDelegate() = default;
    // unit: 1 kilograms, 0 pounds.
    virtual void changeLiftValueWithUnit(int64_t unit) = 0;
};

class VeskGuideRMConfigRepsViewDelegate {
public:
    virtual ~VeskGuideRMConfigRepsViewDelegate() = default;
    virtual void changeRepsValue() = 0;
};

class VeskGuideRMConfigResultViewDelegate {
public:
    virtual ~VeskGuideRMConfigResultViewDelegate() = default;
    virtual void explain() = 0;
};

class VeskGuideRMConfigBenchmarkView : public platform::View {
public:
    VeskGuideRMConfigBenchmarkView();
    std::string className() const override { return "VeskGuideRMConfigBenchmarkView"; }
    static std::shared_ptr<VeskGuideRMConfigBenchmarkView> make();

    void setDelegate(std::weak_ptr<VeskGuideRMConfigBenchmarkViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Shows the lift's name in the largest font up to 18 points whose widest word fits the room beside the
    // row's label.
    void changeMarkNameWithType(int64_t type);
    static platform::FontPtr valueLabelFont();

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Control>& valueControl() const { return valueControl_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::ImageView>& upImageView() const { return upImageView_; }
    const std::shared_ptr<platform::ImageView>& donwImageView() const { return donwImageView_; }

private:
    void build();

    std::weak_ptr<VeskGuideRMConfigBenchmarkViewDelegate> delegate_;
    std::shared_ptr<platform::Label> nameLabel_, valueLabel_;
    std::shared_ptr<platform::Control> valueControl_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::ImageView> upImageView_, donwImageView_;
};

// What the weight and repetitions rows share: the row label, the number field and its typing rules.
class VeskGuideRMNumberRow : public platform::View, public platform::TextFieldDelegate {
public:
    static constexpr int64_t kMinValue = 1;

    VeskGuideRMNumberRow();
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::TextField>& valueTF() const { return valueTF_; }

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;
    void textChanged();
    void textEnded();

protected:
    // The field's whole number (0 for an empty or negative one).
    int64_t fieldNumber() const;
    virtual int64_t maxValue() const = 0;
    virtual void tellDelegate() = 0;
    // The label, the field with its targets, and the value shown first.
    void buildField(const char* nameKey, const char* fieldId, const std::string& initialText);

    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::TextField> valueTF_;
};

class VeskGuideRMConfigLiftView : public VeskGuideRMNumberRow {
public:
    static constexpr int64_t kDefaultPounds = 66;

    VeskGuideRMConfigLiftView();
    std::string className() const override { return "VeskGuideRMConfigLiftView"; }
    static std::shared_ptr<VeskGuideRMConfigLiftView> make();

    void setDelegate(std::weak_ptr<VeskGuideRMConfigLiftViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The field's whole number in the row's unit; 0 while empty.
    double currentValue() const;
    // Flips kilograms and pounds, converting the shown number (1 when empty) within 1 and the new maximum.
    void unitAction();

    int64_t weightUnit() const { return weightUnit_; }
    int64_t minDefaultWeight() const { return kMinValue; }
    // 661 in pounds, 300 in kilograms.
    int64_t maxDefaultWeight() const { return weightUnit_ == 0 ? 661 : 300; }

    const std::shared_ptr<platform::Control>& unitControl() const { return unitControl_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<platform::ImageView>& downImageView() const { return downImageView_; }

protected:
    int64_t maxValue() const override { return maxDefaultWeight(); }
    void tellDelegate() override;

private:
    void build();
    void showArrow();

    std::weak_ptr<VeskGuideRMConfigLiftViewDelegate> delegate_;
    int64_t weightUnit_ = 0;
    std::shared_ptr<platform::Control> unitControl_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::ImageView> downImageView_;
};

class VeskGuideRMConfigRepsView : public VeskGuideRMNumberRow {
public:
    static constexpr int64_t kDefaultReps = 5;

    VeskGuideRMConfigRepsView();
    std::string className() const override { return "VeskGuideRMConfigRepsView"; }
    static std::shared_ptr<VeskGuideRMConfigRepsView> make();

    void setDelegate(std::weak_ptr<VeskGuideRMConfigRepsViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The field's whole number; 5 while it is empty or not positive.
    double currentValue() const;
    int64_t minReps() const { return kMinValue; }
    int64_t maxReps() const { return 50; }

    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }

protected:
    int64_t maxValue() const override { return maxReps(); }
    void tellDelegate() override;

private:
    void build();

    std::weak_ptr<VeskGuideRMConfigRepsViewDelegate> delegate_;
    std::shared_ptr<platform::Label> unitLabel_;
};

class VeskGuideRMConfigResultView : public platform::View {
public:
    VeskGuideRMConfigResultView();
    std::string className() const override { return "VeskGuideRMConfigResultView"; }
    static std::shared_ptr<VeskGuideRMConfigResultView> make();

    void setDelegate(std::weak_ptr<VeskGuideRMConfigResultViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // "(name)" of the lift under the title.
    void changeShowTypeWithType(int64_t type);
    // The value rounded down, without decimals.
    void changeShowValue(double value);
    void changeUnitValue(const std::string& unit);

    const std::shared_ptr<platform::Control>& titleBg() const { return titleBg_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& signImageView() const { return signImageView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }

private:
    void build();

    std::weak_ptr<VeskGuideRMConfigResultViewDelegate> delegate_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Control> titleBg_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_, valueLabel_, unitLabel_;
    std::shared_ptr<platform::ImageView> signImageView_;
};
