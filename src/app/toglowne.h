#pragma once
#include <QMainWindow>

// The main window: owns the document and the editor state; its handlers live in files by subsystem.
class TOGlowne : public QMainWindow {
    Q_OBJECT
public:
    explicit TOGlowne(QWidget* rodzic = nullptr);
};
