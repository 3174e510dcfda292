// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/klawiszepol.h"

#include "app/filtrzdarzen.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// Checks three things in turn: the platform's standard bindings, a few fixed Ctrl combinations,
// and then unmodified or shifted typing and motion keys.
bool KlawiszEdycjiTekstu(const QKeyEvent& z)
{
    using K = QKeySequence;
    // matches() uses the platform's own key map, so this single list covers each desktop's editing
    // and motion bindings, including the word and selection forms.
    static const K::StandardKey standardowe[] = {
        K::SelectAll,        K::Copy,                  K::Cut,                 K::Paste,
        K::Undo,             K::Redo,                  K::Delete,              K::Backspace,
        K::DeleteEndOfWord,  K::DeleteStartOfWord,     K::DeleteEndOfLine,     K::DeleteCompleteLine,
        K::MoveToNextChar,   K::MoveToPreviousChar,    K::MoveToNextWord,      K::MoveToPreviousWord,
        K::MoveToStartOfLine, K::MoveToEndOfLine,      K::MoveToStartOfBlock,  K::MoveToEndOfBlock,
        K::MoveToStartOfDocument, K::MoveToEndOfDocument, K::SelectNextChar,   K::SelectPreviousChar,
        K::SelectNextWord,   K::SelectPreviousWord,    K::SelectStartOfLine,   K::SelectEndOfLine,
        K::SelectStartOfBlock, K::SelectEndOfBlock,    K::SelectStartOfDocument, K::SelectEndOfDocument,
    };
    for (K::StandardKey k : standardowe)
        if (z.matches(k))
            return true;
    // The keypad flag is dropped, so keypad keys count like the main ones.
    const Qt::KeyboardModifiers m = z.modifiers() & ~Qt::KeypadModifier;
    // The desktop's habits whatever the platform binds: Ctrl+A, Ctrl+C/V/X/Z.
    if (m == Qt::ControlModifier)
        switch (z.key()) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Z:
            return true;
        default:
            break;
        }
    // Any other mix of modifiers (Alt, Meta, Ctrl with Shift) that is not a standard binding is
    // left to the shortcuts.
    if (m != Qt::NoModifier && m != Qt::ShiftModifier)
        return false;
    // Typing (Space to the last Latin-1 sign) and moving inside the text.
    if (z.key() < Qt::Key_Escape)
        return true;
    // Key codes from Key_Escape up are special keys; of those, only these edit the text or move
    // inside it.
    switch (z.key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}

bool PoleTekstowe(const QWidget* w, const QList<const QWidget*>& odbiorniki)
{
    // A hidden key receiver is never a field, even when its type matches below; a null widget is
    // not one either.
    if (!w || odbiorniki.contains(w))
        return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    // A combo box counts only while it is editable; a plain drop-down list has no text to edit.
    const auto* lista = qobject_cast<const QComboBox*>(w);
    return lista && lista->isEditable();
}

std::unique_ptr<QObject> FiltrKlawiszyPol(QList<const QWidget*> odbiorniki)
{
    // The receiver list is moved into the lambda, so the filter keeps its own copy for as long as
    // it lives.
    return std::make_unique<TFiltrZdarzen>([odbiorniki = std::move(odbiorniki)](QObject* obiekt, QEvent* z) {
        // Only ShortcutOverride is handled: Qt sends it before matching shortcuts, and accepting
        // it lets the key go on as an ordinary key press.
        if (z->type() != QEvent::ShortcutOverride || !obiekt->isWidgetType())
            return false;
        if (!PoleTekstowe(static_cast<const QWidget*>(obiekt), odbiorniki)
            || !KlawiszEdycjiTekstu(*static_cast<const QKeyEvent*>(z)))
            return false;
        // Accepted, the key is no shortcut: it comes to the field as a key press.
        z->accept();
        // Returning true stops the override here; the key press that follows still reaches the
        // field.
        return true;
    });
}
