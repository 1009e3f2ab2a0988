// A scroll view whose content comes to rest on whole pages: a flick moves at most one page
// from the page at the view's left edge, then the content snaps to the nearest page.
// Pages more than one page from the one shown give back their text pictures; a page's
// labels rebuild them when it comes near and is drawn again.
#pragma once

#include "platform/ui/ScrollView.h"

class ScrollViewPaging : public platform::ScrollView {
public:
    /// `container` none: the view makes its own. Paging starts off, page size (0, 0).
    static ScrollViewPaging* create(const platform::Size& viewSize, platform::Node* container = nullptr);
    const char* getClassName() const override { return "ScrollViewPaging"; }

    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPageSize(const platform::Size& size) { pageSize_ = size; }
    const platform::Size& getPageSize() const { return pageSize_; }

    /// The page nearest the content offset (vertical: truncated; both directions: −1).
    int getCurrentPage() const;
    /// The page at the view's left edge, refreshed after every offset change.
    int getSettledPage() const { return settledPage_; }
    void setCurrentPage(int page, bool animated);

    void invalidateCurrentPage() override;
    void relocateContainer(bool animated) override;
    void doActionAfterTouchOut() override;
    /// The flick's glide ended: snap to the nearest page.
    void didActionAfterTouchout();

    bool onTouchBegan(platform::Touch* touch, platform::Event* event) override;
    void visit(platform::DrawList& list, const platform::AffineTransform& parentToWorld) override;

private:
    /// Releases the label pictures of every page further than one page from `page`.
    void releasePicturesFarFrom(int page);

    bool pagingEnabled_ = false;
    platform::Size pageSize_;
    int settledPage_ = 0;
    int picturesKeptAround_ = -1;
};
