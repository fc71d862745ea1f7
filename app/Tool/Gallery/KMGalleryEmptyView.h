#pragma once
// KMGalleryEmptyView: the placeholder of an empty gallery: the current year over a thin line, this month's
// name and one tile with the add picture. reSetImage shows a picture in the tile (anything else clears it);
// loadImageAnimation slides the view down to show a progress strip above it, fills the strip while the
// tile's veil lifts, and puts everything back before calling its block with YES.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class KMGalleryEmptyView : public platform::View {
public:
    static constexpr double kStripHeight = 6.5;

    explicit KMGalleryEmptyView(const platform::Rect& frame);
    std::string className() const override { return "KMGalleryEmptyView"; }

    // An image is shown in the tile and the add picture hidden; anything else clears the tile.
    void reSetImage(const std::any& image);
    void loadImageAnimation(std::function<void(bool)> completion);

    const std::shared_ptr<platform::Label>& yearLabel() const { return yearLabel_; }
    const std::shared_ptr<platform::Label>& monthLabel() const { return monthLabel_; }
    const std::shared_ptr<platform::ImageView>& tileView() const { return tileView_; }
    const std::shared_ptr<platform::ImageView>& addImageView() const { return addImageView_; }
    const platform::ViewPtr& progressStrip() const { return progressStrip_; }
    const platform::ViewPtr& progressBar() const { return progressBar_; }
    const platform::ViewPtr& veilView() const { return veilView_; }

private:
    std::shared_ptr<platform::Label> yearLabel_;
    std::shared_ptr<platform::Label> monthLabel_;
    std::shared_ptr<platform::ImageView> tileView_;
    std::shared_ptr<platform::ImageView> addImageView_;
    platform::ViewPtr progressStrip_;
    platform::ViewPtr progressBar_;
    platform::ViewPtr veilView_;
};
