#pragma once

#include <QUrl>
#include <QWidget>

namespace kgl {

// The banner strip: a web page of the service, loaded at the start and again after each
// download, so that the count it shows follows the list; it offers no context menu. Where Qt
// WebEngine is not built (Windows), the strip is a link that opens the page in the browser.
class CBannerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 65;

    explicit CBannerView(QWidget* parent = nullptr);

    void load(const QUrl& address);

private:
    QWidget* page_ = nullptr;
};

}  // namespace kgl
