#pragma once

class QLabel;
class QString;
class QWidget;

namespace kgl {

// A caption that names its field for screen readers; an "&" in its text gives the field a
// mnemonic.
QLabel* Caption(const QString& text, QWidget* field);

// The caption of a row with two fields under "Od" and "Do" columns: it leads to the first, and
// each field's own name holds the row and its column.
QLabel* RowCaption(const QString& text, const QString& name, QWidget* from, QWidget* to);

}  // namespace kgl
