#pragma once

#include <QWebEngineView>

namespace kgl {

// The banner strip: a web page of the service, loaded once; it offers no context menu.
class CBannerView : public QWebEngineView {
    Q_OBJECT
public:
    static constexpr int kHeight = 65;

    explicit CBannerView(QWidget* parent = nullptr);
};

}  // namespace kgl
