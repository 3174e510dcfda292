// SPDX-License-Identifier: GPL-3.0-or-later
// Languages: the message table, the component entries of language files, the chooser.
#include "app/kontrolki.h"
#include "app/tojezyki.h"
#include "app/toglowne.h"
#include "app/wyborjezyka.h"
#include "app/warstwyklatki.h"
#include "files/folderdanych.h"
#include "files/spakowany.h"
#include "text/plikjezyka.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMetaProperty>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>
#include <QVariant>

namespace {

QObject* ZnajdzPotomka(QObject* rodzic, const QString& nazwa)
{
    for (QObject* o : rodzic->children()) {
        if (o->objectName().compare(nazwa, Qt::CaseInsensitive) == 0)
            return o;
        if (QObject* g = ZnajdzPotomka(o, nazwa))
            return g;
    }
    return nullptr;
}

QWidget* ZnajdzOkno(const QString& nazwa)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(nazwa, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

bool Nazwa(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Text-like properties a language file may set, by their form names. Returns false when the
// object has no such property.
bool UstawTekst(QObject* cel, const QString& wlasciwosc, const QString& wartosc)
{
    if (Nazwa(wlasciwosc, "Hint")) {
        if (auto* a = qobject_cast<QAction*>(cel)) {
            a->setToolTip(wartosc);
            a->setStatusTip(wartosc);
            return true;
        }
        if (auto* w = qobject_cast<QWidget*>(cel)) {
            w->setToolTip(wartosc);
            w->setStatusTip(wartosc);
            return true;
        }
        return false;
    }
    if (Nazwa(wlasciwosc, "Caption") || Nazwa(wlasciwosc, "Text") || Nazwa(wlasciwosc, "Title")) {
        auto* w = qobject_cast<QWidget*>(cel);
        if (w && w->isWindow() && !Nazwa(wlasciwosc, "Text")) {
            w->setWindowTitle(wartosc);
            return true;
        }
        for (const char* p : {"text", "title"}) {
            const int i = cel->metaObject()->indexOfProperty(p);
            if (i >= 0 && cel->metaObject()->property(i).isWritable()
                && cel->metaObject()->property(i).metaType() == QMetaType::fromType<QString>())
                return cel->setProperty(p, wartosc);
        }
    }
    return false;
}

}  // namespace

void TOGlowne::ZastosujTekstyOkien()
{
    ZastosujWpisy(tekstyKomponentow_, [this](const QStringList& sciezka, const QString& wartosc) {
        UstawWlasciwosc(sciezka, wartosc);
    });
}

void TOGlowne::ZastosujJezyk()
{
    const QString kod = ::WybranyJezyk();
    const QString plik = ustawienia_.dane().Znajdz(QStringLiteral("lang_") + kod + QStringLiteral(".lng"));
    QStringList linie;
    if (!kod.isEmpty() && kod != QLatin1String("pl") && !plik.isEmpty() && WczytajSpakowany(plik, linie)) {
        SekcjeJezyka sekcje = PodzielPlikJezyka(linie);
        // A file without its section marker is cut short or not a language file: keep the texts.
        if (!sekcje.komunikaty.isEmpty()) {
            tekstyJezyka_.linie = sekcje.komunikaty;
            // Entries still waiting for their window are not queued twice.
            for (const QString& wpis : std::as_const(sekcje.komponenty))
                if (!tekstyKomponentow_.contains(wpis))
                    tekstyKomponentow_.append(wpis);
        }
    }

    ZastosujTekstyOkien();

    QStringList nazwy = nazwyKolorow_;
    for (int i = 0; i < 16; ++i) {
        const QString klucz = QStringLiteral("kolor%1").arg(i);
        const QString nazwa = tekstyJezyka_.wartosc(klucz);
        if (!nazwa.isEmpty()) {
            nazwy[i] = nazwa;
            tekstyJezyka_.usun(klucz);
        }
    }
    UstawNazwyKolorow(nazwy);

    for (int i = 0; i < 9; ++i) {
        const QString klucz = QStringLiteral("status%1").arg(i);
        const QString podpowiedz = tekstyJezyka_.wartosc(klucz);
        if (!podpowiedz.isEmpty()) {
            Status->ustawPodpowiedz(i, podpowiedz);
            tekstyJezyka_.usun(klucz);
        }
    }

    const QString naglowek = tekstyJezyka_.wartosc(QStringLiteral("vt_header"));
    if (!naglowek.isEmpty() && listawarstwy->model() && listawarstwy->model()->columnCount() > 2)
        listawarstwy->model()->setHeaderData(2, Qt::Horizontal, naglowek);
    // The hints of Undo and Redo name their steps in this language.
    AktualizujHistorie();
    ZaladujJezykQt();
    if (warstwyKlatki_)
        warstwyKlatki_->ZastosujJezyk(tekstyJezyka_);
    // The status panels' own texts (the key of panel 8, a layer without a name) follow at once,
    // and so does the keyboard map's hint.
    AktualizujStatus();
    pokazanaMapa_ = -1;
    OdswiezMape();
}

void TOGlowne::UstawNazwyKolorow(const QStringList& nazwy)
{
    nazwyKolorow_ = nazwy;
    for (QComboBox* c : {ComboKolory, ComboKolorRamki, ComboKolorTla}) {
        // The box keeps its choice while its items are renamed.
        const int wybrany = c->currentIndex();
        for (int i = 0; i < 16 && i < c->count(); ++i)
            c->setItemText(i, nazwy.value(i));
        c->setCurrentIndex(wybrany);
    }
    for (int i = 0; i < 16; ++i)
        if (QAction* a = Akcja(QStringLiteral("MKolor%1").arg(i)))
            a->setText(nazwy.value(i));
    PokazKolorKursora();
    // The colour redefinition panel describes its swatches with the same names.
    for (int i = 0; i < 16; ++i)
        PKolor[std::size_t(i)]->setText(CPokazKolory->isChecked() ? nazwy.value(i) : QString());
}

void TOGlowne::UstawWlasciwosc(const QStringList& sciezka, const QString& wartosc)
{
    if (sciezka.size() < 2)
        return;
    QObject* cel = ZnajdzOkno(sciezka[0]);
    if (!cel)
        return;
    qsizetype i = 1;
    // A property of the window itself, else a control owned by it.
    if (!(sciezka.size() == 2 && UstawTekst(cel, sciezka[1], wartosc))) {
        if (sciezka.size() == 2)
            return;
        cel = ZnajdzPotomka(cel, sciezka[1]);
        i = 2;
    }
    if (!cel || i >= sciezka.size())
        return;
    // Object-valued properties on the way (an edit's bound label).
    for (; i + 1 < sciezka.size(); ++i) {
        QObject* pod = nullptr;
        if (Nazwa(sciezka[i], "BoundLabel") || Nazwa(sciezka[i], "EditLabel"))
            pod = cel->property("BoundLabel").value<QObject*>();
        if (!pod)
            return;
        cel = pod;
    }
    UstawTekst(cel, sciezka[i], wartosc);
}
