// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/folderdanych.h"

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>
#include <cstdint>
#include <functional>

// The viewer of the shortcuts page. Pictures are asked for by their source text: "name?rgb=R:G:B"
// shows a PNG over that colour; a link to "pstrykobrazki" shows or hides the blocks "obrazek1" …
// "obrazekN", N being declared in the page by the directive <!--#maximgid num=N-->.
class PrzegladarkaSkrotow : public QTextBrowser {
    Q_OBJECT
public:
    explicit PrzegladarkaSkrotow(QWidget* rodzic = nullptr);

    // Loads the page; relative picture and link names are taken from the page's folder.
    bool WczytajStrone(const QString& sciezka);
    QVariant loadResource(int typ, const QUrl& nazwa) override;

    bool obrazkiWidoczne() const { return obrazkiWidoczne_; }
    int liczbaObrazkow() const { return liczbaObrazkow_; }
    // Background for pictures whose name carries no colour (0x00BBGGRR).
    std::uint32_t kolorTlaObrazka = 0;

private:
    void htmlHotSpotClick(const QUrl& cel);
    void htmlInclude();  // reads the "maximgid" declaration
    void Uloz();

    QString zrodlo_;  // the page as read, before the hidden blocks are taken out
    QString folderStrony_;
    bool obrazkiWidoczne_ = false;
    int liczbaObrazkow_ = 0;
};

// The shortcuts window (form "OSkroty"): at most one exists; it lives until the user closes it.
class TOSkroty : public QWidget {
    Q_OBJECT
public:
    // Show shortcuts: does nothing while a window is open. Otherwise looks for the page of the code
    // (then English, then Polish) in the data folder and shows it beside `wlasciciel`; when none is
    // there, calls `brakPlikow` with the message for the user and makes no window. Answers the new
    // window, or nullptr.
    static TOSkroty* Pokaz(const MiejscaDanych& dane, const QString& kodJezyka, QWidget* wlasciciel,
                           const std::function<void(const QString&)>& brakPlikow);
    // The open window, or nullptr.
    static TOSkroty* Otwarte() { return otwarte_; }

    PrzegladarkaSkrotow* html;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TOSkroty();
    static QPointer<TOSkroty> otwarte_;
};

// Help files by language: the code's file, else the English, else the Polish one, each looked for
// as every data file is (the user's own first); empty when none exists. An empty code means Polish.
QString StronaSkrotow(const MiejscaDanych& dane, const QString& kodJezyka);
QString PlikPomocy(const MiejscaDanych& dane, const QString& kodJezyka);
// The bilingual message shown when the help files are missing, with the folders looked in.
QString KomunikatBrakuPomocy(const MiejscaDanych& dane);
