// SPDX-License-Identifier: MIT
#include "ui/form1_controls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <string_view>

#include "assets/pictures.h"
#include "layout/form_layout.h"
#include "ui/clickable_label.h"
#include "ui/colour_conversion.h"
#include "ui/field_edit.h"
#include "ui/frame_box.h"
#include "ui/line_widget.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "ui/window_fonts.h"

namespace bindora {

namespace {

using ControlMap = std::map<std::string_view, QWidget*>;

// Of the option group only the selected button is a tab stop; the others still take the focus
// when clicked.
void keepTabStopOnSelection(QRadioButton& option) {
    // Checked gives StrongFocus, which makes the button a tab stop; unchecked gives ClickFocus.
    // Running this on toggled lets the tab stop follow the selection whenever a click or arrow key
    // moves it.
    const auto follow = [&option](bool selected) {
        option.setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // Applied once here because toggled only reports later changes; the button's starting state
    // was set by setChecked before this call.
    follow(option.isChecked());
    QObject::connect(&option, &QRadioButton::toggled, &option, follow);
}

// Creates every control from the layout tables and records each one by name in byName_. The later
// steps (containers, captions, lines, stacking, tab order) find widgets only through that map.
class Builder {
  public:
    explicit Builder(QWidget& window) : window_(window) {}

    // The order of steps matters. Frames must exist before labels and lines can be parented into
    // them by name. Labels and boxes must exist before describeTextBoxes, and every widget must
    // exist before stacking and tab order. A name not yet registered makes at() throw.
    Form1Controls build() {
        addFrames();
        addTextBoxes();
        addLabels();
        addOptions();
        addButton();
        addPictures();
        addLines();
        describeTextBoxes();
        applyStacking();
        applyTabOrder();
        return controls_;
    }

  private:
    // A null container name means the window itself. Any other name must belong to an already
    // placed control, or at() throws std::out_of_range.
    QWidget& container(const char* name) { return name ? *byName_.at(name) : window_; }

    // Sets the object name and geometry and registers the widget. A repeated name replaces the
    // earlier map entry.
    template <typename Widget>
    Widget* place(Widget* widget, const char* name, const TwipsRect& rect) {
        widget->setObjectName(QString::fromUtf8(name));
        widget->setGeometry(pixelRect(rect));
        byName_[name] = widget;
        return widget;
    }

    void addFrames() {
        for (const layout::FrameRow& entry : layout::frames) {
            const QString caption = QString::fromUtf8(entry.caption);
            auto* frame = new FrameBox(caption, windowFont(fonts::frameCaption),
                                       toQColor(layout::frameCaptionColour), &window_);
            place(frame, entry.name, entry.rect);
            frame->setAccessibleName(caption);
        }
    }

    void addTextBoxes() {
        for (const layout::TextBoxRow& entry : layout::textBoxes) {
            auto* box = place(new FieldEdit(&window_), entry.name, entry.rect);
            box->setFont(windowFont(entry.font));
            if (entry.fore) setWidgetColour(*box, QPalette::Text, *entry.fore);
            if (entry.back) setWidgetColour(*box, QPalette::Base, *entry.back);
            // at() throws if entry.box lies past the array, so a TextBox value outside the table
            // cannot write elsewhere.
            controls_.textBoxes.at(static_cast<std::size_t>(entry.box)) = box;
        }
    }

    void addLabels() {
        for (const layout::LabelRow& entry : layout::labels) {
            QWidget& parent = container(entry.container);
            // Command rows become ClickableLabel so Form1 can connect to clicked. The static_casts
            // to ClickableLabel below rely on the Label11 and Label5 rows being command rows.
            QLabel* label = entry.command ? new ClickableLabel(&parent) : new QLabel(&parent);
            place(label, entry.name, entry.rect);
            label->setText(QString::fromUtf8(entry.caption));
            // Plain text makes a caption show its characters literally rather than as rich-text
            // markup.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setFont(windowFont(entry.font));
            label->setAutoFillBackground(true);  // opaque, like every label of the window
            if (entry.fore) setWidgetColour(*label, QPalette::WindowText, *entry.fore);
            if (entry.tooltip) {
                label->setToolTip(QString::fromUtf8(entry.tooltip));
                label->setAccessibleDescription(label->toolTip());
            }
        }
        // The unchecked casts rely on the layout table creating these names as labels in this
        // loop.
        controls_.Label13 = static_cast<QLabel*>(byName_.at("Label13"));
        controls_.Label13->setAccessibleDescription(layout::adviceLineDescription);
        controls_.Label11 = static_cast<ClickableLabel*>(byName_.at("Label11"));
        controls_.Label5 = static_cast<ClickableLabel*>(byName_.at("Label5"));
        controls_.Label11->setAccessibleName(controls_.Label11->text());
        controls_.Label5->setAccessibleName(controls_.Label5->text());
    }

    // The four option buttons are the only ones on the window, so as siblings they form one
    // exclusive group by themselves; the arrow keys move the selection within it.
    void addOptions() {
        for (const layout::OptionRow& entry : layout::options) {
            auto* option = place(new QRadioButton(&window_), entry.name, entry.rect);
            option->setText(QString::fromUtf8(entry.caption));
            option->setFont(windowFont(layout::optionFont));
            option->setChecked(entry.selected);
            option->setToolTip(QString::fromUtf8(entry.tooltip));
            option->setAccessibleName(option->text());
            option->setAccessibleDescription(option->toolTip());
            option->setAutoExclusive(true);
            keepTabStopOnSelection(*option);
            controls_.options.at(static_cast<std::size_t>(entry.option)) = option;
        }
    }

    void addButton() {
        const layout::ButtonRow& entry = layout::calculateButton;
        auto* button = place(new QPushButton(&window_), entry.name, entry.rect);
        button->setText(QString::fromUtf8(entry.caption));
        button->setFont(windowFont(entry.font));
        // Neither default nor cancel button: Enter and Escape do not press it.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setAccessibleName(button->text());
        controls_.Command1 = button;
    }

    void addPictures() {
        for (const layout::PictureRow& entry : layout::pictures) {
            // An entry without a curve is taken as the About panel; if several had no curve, the
            // last one would be kept.
            auto* picture = place(new PictureBox(&window_), entry.name, entry.rect);
            // The thumbnails are drawn now; the About panel, hidden at start, gets its
            // picture when first shown.
            if (entry.curve) {
                picture->setImage(assets::thumbnail(*entry.curve));
            } else {
                controls_.about = picture;
            }
            picture->setHidden(!entry.visible);
            picture->setAccessibleName(QString::fromUtf8(entry.accessibleName));
            picture->setAccessibleDescription(QString::fromUtf8(entry.accessibleDescription));
        }
    }

    void addLines() {
        // Every line uses the same colour, so it is converted once before the loop.
        const QColor colour = toQColor(layout::lineColour);
        for (const layout::LineRow& entry : layout::lines) {
            const QPoint from(pixels(entry.x1), pixels(entry.y1));
            const QPoint to(pixels(entry.x2), pixels(entry.y2));
            // Lines skip place(): they get no rectangle from the table, only two endpoints. They
            // are still registered so that stacking can name them.
            auto* line = new LineWidget(from, to, colour, &container(entry.container));
            line->setObjectName(QString::fromUtf8(entry.name));
            line->setAccessibleName(QString::fromUtf8(entry.accessibleName));
            byName_[entry.name] = line;
        }
    }

    // A screen reader announces a box by the caption above it and that caption's tooltip.
    void describeTextBoxes() {
        for (const layout::TextBoxRow& entry : layout::textBoxes) {
            // The cast assumes captionLabel names a QLabel made in addLabels. setBuddy ties the
            // caption to its box.
            auto* caption = static_cast<QLabel*>(byName_.at(entry.captionLabel));
            QWidget* box = byName_.at(entry.name);
            caption->setBuddy(box);
            box->setAccessibleName(caption->text());
            box->setAccessibleDescription(caption->toolTip());
        }
    }

    // Raising from the bottom of each list up leaves the first name on top.
    template <std::size_t N>
    void stack(const std::array<const char*, N>& topmostFirst) {
        // Example: for {A, B, C} this raises C, then B, then A, so A ends on top.
        for (auto name = topmostFirst.rbegin(); name != topmostFirst.rend(); ++name) {
            byName_.at(*name)->raise();
        }
    }

    // raise() only reorders a widget among its siblings, so the window, Frame2 and Frame3 each
    // need their own list.
    void applyStacking() {
        stack(layout::windowStacking);
        stack(layout::frame2Stacking);
        stack(layout::frame3Stacking);
    }

    // Links consecutive pairs: {a, b, c} sets a before b, then b before c. A list of fewer than
    // two names sets nothing.
    void applyTabOrder() {
        for (std::size_t i = 1; i < layout::tabOrder.size(); ++i) {
            QWidget::setTabOrder(byName_.at(layout::tabOrder[i - 1]),
                                 byName_.at(layout::tabOrder[i]));
        }
    }

    QWidget& window_;
    ControlMap byName_;
    Form1Controls controls_;
};

}  // namespace

// The Builder and its name map are temporary. The widgets outlive it because each one was created
// with a parent on the window.
Form1Controls buildForm1Controls(QWidget& window) {
    return Builder(window).build();
}

}  // namespace bindora
