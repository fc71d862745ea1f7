#pragma once
// VeskRPEView: the effort panel that slides up over the keypad while a set's repetitions are typed.
//
// Two rows of rounded values ("6" to "8", then "8.5" to "10" centred under them), the sentence of the chosen
// value (or the no-choice sentence) under them, a back arrow that slides the panel away and a question mark
// that opens the explanation sheet. A tap on a value chooses it; a tap on the chosen value clears the
// choice. The panel keeps nothing but the scale: every new choice, by a tap or by configWith, reaches
// rpeClosure at once and in order, and the owner writes it into its set.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Train/RPE/VeskRPEModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskRPEView : public platform::View {
public:
    using RPEClosure = std::function<void(const std::optional<std::string>& rpe)>;
    static constexpr double kShowDuration = 0.25;
    static constexpr double kHideDuration = 0.2;

    explicit VeskRPEView(const platform::Rect& frame = platform::Rect());
    ~VeskRPEView() override;
    std::string className() const override { return "VeskRPEView"; }

    // Shows the value as chosen and reports it through rpeClosure; a value off the scale is reported but
    // selects nothing.
    void configWith(const std::optional<std::string>& rpe);
    // Slides the panel down by its own height, then takes it off its superview.
    void hide();
    // A tap on a value (section, item); outside the scale nothing happens.
    void didSelectItem(int64_t section, int64_t item);
    // Opens the explanation sheet above the panel.
    void explainClick();

    const platform::rx::BehaviorRelay<std::optional<std::string>>& selectRPE() const { return selectRPE_; }
    const platform::rx::BehaviorRelay<std::string>& des() const { return des_; }
    const std::string& noSelectDes() const { return noSelectDes_; }
    const std::vector<std::vector<VeskRPEModel>>& dataSource() const { return dataSource_; }
    double itemHorizontalSpace() const { return itemHorizontalSpace_; }
    double desTextWidth() const { return desTextWidth_; }
    void setRpeClosure(RPEClosure closure) { rpeClosure_ = std::move(closure); }

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Button>& backBtn() const { return backBtn_; }
    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Button>& explainEntrance() const { return explainEntrance_; }

    // Item size and section insets of the list on the main screen.
    static platform::Size itemSize();
    static platform::EdgeInsets sectionInset(int64_t section);

    void layoutSubviews() override;

private:
    class ListAdapter;
    void setContentUI();
    void reloadTable();

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Button> backBtn_;
    std::shared_ptr<platform::CollectionView> listView_;
    std::shared_ptr<platform::Label> desLabel_;
    std::shared_ptr<platform::Button> explainEntrance_;
    platform::rx::DisposeBag disposeBag_;
    double itemHorizontalSpace_ = 20;
    double desTextWidth_ = 0;
    platform::rx::BehaviorRelay<std::optional<std::string>> selectRPE_{std::nullopt};
    platform::rx::BehaviorRelay<std::string> des_{std::string()};
    std::string noSelectDes_;
    std::vector<std::vector<VeskRPEModel>> dataSource_;
    RPEClosure rpeClosure_;
    std::shared_ptr<ListAdapter> adapter_;
};
