/*
 * Builds a modal dialog on the stack for each call, runs it and turns its outcome into an
 * InputAnswer. The widgets are created with new but have the dialog as parent, which deletes them
 * when the function returns.
 */
#include "basic/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace basic {

InputAnswer QtDialogs::ShowInputBox(const InputBoxRequest& request) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromStdString(request.title));

    auto* prompt = new QLabel(QString::fromStdString(request.prompt), &dialog);
    prompt->setObjectName("prompt");
    // Otherwise Qt would guess the format, and a prompt that looks like markup would be rendered
    // instead of shown as written.
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prompt->setMinimumWidth(260);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* field = new QLineEdit(QString::fromStdString(request.defaultText), &dialog);
    field->setObjectName("answer");
    field->selectAll();

    // The prompt beside the buttons, the text field across the foot, as the old input box had them.
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(prompt, 0, 0);
    layout->addWidget(buttons, 0, 1, Qt::AlignTop);
    // Row 1, column 0, spanning one row and both columns.
    layout->addWidget(field, 1, 0, 1, 2);
    field->setFocus();

    // Typed text is dropped on any outcome but OK; an OK with an empty field also gives "", so
    // only the cancelled flag tells the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return {"", true};
    return {field->text().toStdString(), false};
}

} // namespace basic
