/*
 * Reports row selections as a stream without taking the delegate's place for good. The first
 * subscription puts a proxy between the table and its current delegate; later ones find that proxy
 * and share it. Each call from the table goes through the proxy to the old delegate, and a
 * selection also goes into the proxy's subject, which feeds the subscribers. When the last
 * subscription is disposed, the old delegate is set again.
 */
#include "platform/reactive/TableBindings.h"

#include "platform/reactive/Subjects.h"

namespace platform::rx {

namespace {

// Stands in front of the table's delegate: hears selections and passes every call on.
class TableDelegateProxy : public TableViewDelegate {
public:
    // Takes the delegate to pass calls to, which may be empty: calls then get empty answers, while
    // selections are still published.
    explicit TableDelegateProxy(std::weak_ptr<TableViewDelegate> forward) : forward_(std::move(forward)) {}

    // Weak, so that standing in front of a delegate does not lengthen its life.
    std::weak_ptr<TableViewDelegate> forward_;
    PublishSubject<IndexPath> selected_;
    // Live subscriptions through this proxy. It is a plain number without a lock, so subscribe and
    // dispose on the thread that uses the table.
    size_t subscribers_ = 0;

// Gives back the delegate's answer, or an empty one (no value, or a null view) when the delegate
// has gone. The local f keeps the delegate alive during the call. The macro ends in a return, so
// nothing after it in a method would run.
#define VESK_FORWARD(call)                            \
    if (auto f = forward_.lock()) return f->call;     \
    return {}
#define VESK_FORWARD_VOID(call) \
    if (auto f = forward_.lock()) f->call

    std::optional<double> heightForRowAtIndexPath(TableView& t, const IndexPath& i) override {
        VESK_FORWARD(heightForRowAtIndexPath(t, i));
    }
    std::optional<double> estimatedHeightForRowAtIndexPath(TableView& t, const IndexPath& i) override {
        VESK_FORWARD(estimatedHeightForRowAtIndexPath(t, i));
    }
    std::optional<double> heightForHeaderInSection(TableView& t, int64_t s) override {
        VESK_FORWARD(heightForHeaderInSection(t, s));
    }
    std::optional<double> heightForFooterInSection(TableView& t, int64_t s) override {
        VESK_FORWARD(heightForFooterInSection(t, s));
    }
    ViewPtr viewForHeaderInSection(TableView& t, int64_t s) override { VESK_FORWARD(viewForHeaderInSection(t, s)); }
    ViewPtr viewForFooterInSection(TableView& t, int64_t s) override { VESK_FORWARD(viewForFooterInSection(t, s)); }
    void willDisplayCell(TableView& t, TableViewCell& c, const IndexPath& i) override {
        VESK_FORWARD_VOID(willDisplayCell(t, c, i));
    }
    void didEndDisplayingCell(TableView& t, TableViewCell& c, const IndexPath& i) override {
        VESK_FORWARD_VOID(didEndDisplayingCell(t, c, i));
    }
    // The delegate hears the selection before the subscribers do, and keep holds it until both are
    // done, even if a subscriber drops its last other owner.
    void didSelectRowAtIndexPath(TableView& t, const IndexPath& i) override {
        auto keep = forward_.lock();
        if (keep) keep->didSelectRowAtIndexPath(t, i);
        selected_.onNext(i);
    }
    void didDeselectRowAtIndexPath(TableView& t, const IndexPath& i) override {
        VESK_FORWARD_VOID(didDeselectRowAtIndexPath(t, i));
    }
    std::optional<TableViewCellEditingStyle> editingStyleForRowAtIndexPath(TableView& t, const IndexPath& i) override {
        VESK_FORWARD(editingStyleForRowAtIndexPath(t, i));
    }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& t,
                                                                                 const IndexPath& i) override {
        VESK_FORWARD(titleForDeleteConfirmationButtonForRowAtIndexPath(t, i));
    }
    void willBeginEditingRowAtIndexPath(TableView& t, const IndexPath& i) override {
        VESK_FORWARD_VOID(willBeginEditingRowAtIndexPath(t, i));
    }
    void didEndEditingRowAtIndexPath(TableView& t, const std::optional<IndexPath>& i) override {
        VESK_FORWARD_VOID(didEndEditingRowAtIndexPath(t, i));
    }

    void scrollViewDidScroll(ScrollView& s) override { VESK_FORWARD_VOID(scrollViewDidScroll(s)); }
    void scrollViewWillBeginDragging(ScrollView& s) override { VESK_FORWARD_VOID(scrollViewWillBeginDragging(s)); }
    // target is passed on by reference, so a stopping point the delegate writes there reaches the
    // scroll view.
    void scrollViewWillEndDragging(ScrollView& s, Point v, Point& target) override {
        VESK_FORWARD_VOID(scrollViewWillEndDragging(s, v, target));
    }
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
        VESK_FORWARD_VOID(scrollViewDidEndDragging(s, decelerate));
    }
    void scrollViewWillBeginDecelerating(ScrollView& s) override {
        VESK_FORWARD_VOID(scrollViewWillBeginDecelerating(s));
    }
    void scrollViewDidEndDecelerating(ScrollView& s) override { VESK_FORWARD_VOID(scrollViewDidEndDecelerating(s)); }
    void scrollViewDidEndScrollingAnimation(ScrollView& s) override {
        VESK_FORWARD_VOID(scrollViewDidEndScrollingAnimation(s));
    }
    ViewPtr viewForZoomingInScrollView(ScrollView& s) override { VESK_FORWARD(viewForZoomingInScrollView(s)); }
    void scrollViewWillBeginZooming(ScrollView& s, View* v) override {
        VESK_FORWARD_VOID(scrollViewWillBeginZooming(s, v));
    }
    void scrollViewDidZoom(ScrollView& s) override { VESK_FORWARD_VOID(scrollViewDidZoom(s)); }
    void scrollViewDidEndZooming(ScrollView& s, View* v, double scale) override {
        VESK_FORWARD_VOID(scrollViewDidEndZooming(s, v, scale));
    }
#undef VESK_FORWARD
#undef VESK_FORWARD_VOID
};

}  // namespace

// The table is held weakly, so neither the stream nor a subscription keeps it alive. Subscribing
// after it has gone gives an empty disposable and no events.
Observable<IndexPath> itemSelected(const std::shared_ptr<TableView>& table) {
    std::weak_ptr<TableView> weak = table;
    return Observable<IndexPath>::create([weak](const Observer<IndexPath>& o) {
        auto t = weak.lock();
        if (!t) return Disposable();
        // Looks for a proxy already in place; without this, a second subscription would stack
        // another proxy on the first.
        auto proxy = std::dynamic_pointer_cast<TableDelegateProxy>(t->delegate().lock());
        if (!proxy) {
            proxy = std::make_shared<TableDelegateProxy>(t->delegate());
            t->setDelegate(proxy);
        }
        ++proxy->subscribers_;
        auto inner = proxy->selected_.asObservable().subscribe(o);
        return Disposable::create([weak, proxy, inner] {  // the subscription keeps the proxy alive
            inner.dispose();
            // With two subscriptions, the first disposal leaves 1 and stops here; the second
            // leaves 0 and goes on to restore the delegate.
            if (--proxy->subscribers_ > 0) return;
            auto live = weak.lock();
            // Restores only while the proxy is still the table's delegate, so one that was set in
            // the meantime is not overwritten.
            if (live && live->delegate().lock() == proxy) live->setDelegate(proxy->forward_);
        });
    });
}

}  // namespace platform::rx
