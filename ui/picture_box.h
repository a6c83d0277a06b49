// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

namespace bindora {

// A picture inside the desktop's 2-pixel sunken border, drawn from the top-left corner
// inside the border and cut off where the box ends. Takes the focus like any control
// and reports mouse clicks.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int borderWidth = 2;

    explicit PictureBox(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage image_;
};

}  // namespace bindora
