#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

// A label whose text changes at every tick all day: each character is drawn once into a
// picture of its own, and a new text only puts those pictures side by side, with no text
// shaping at each repaint. Centred, on one line, as the face's labels are.
class CountdownLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // What lies under the label, at its own size: the label then paints it itself, and a new
    // text repaints the label alone rather than the picture behind it too.
    void setBackdrop(const QPixmap& backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Glyph
    {
        QPixmap picture;
        int advance = 0;
    };
    const Glyph& glyph(QChar c);

    QHash<QChar, Glyph> m_glyphs;
    QPixmap m_backdrop;
    qreal m_ratio = 0;
};
