// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/eksportobrazu.h"

#include "display/ekran.h"
#include "display/paleta.h"
#include "display/zestawglifow.h"

#include <QImageWriter>

QByteArray FormatObrazu(const QString& rozszerzenie)
{
    // The comparison ignores case. "jpg" and "jpeg" both map to Qt's "jpeg" format name, while
    // "png" and "bmp" pass through in lower case.
    const QString r = rozszerzenie.toLower();
    if (r == QLatin1String("png") || r == QLatin1String("bmp"))
        return r.toLatin1();
    if (r == QLatin1String("jpg") || r == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    return {};
}

QString OdmowaObrazu(const c64kvfile& dokument, const OpcjeObrazu& opcje)
{
    // The frame index is 0-based but the message is 1-based: klatka 5 in a 3-frame document reads
    // "frame 6 does not exist (the document has 3)".
    if (opcje.klatka < 0 || opcje.klatka >= dokument.liczbaKlatek())
        return QStringLiteral("frame %1 does not exist (the document has %2)")
            .arg(opcje.klatka + 1)
            .arg(dokument.liczbaKlatek());
    const GeometriaEkranu g(dokument.szerokosc(), dokument.wysokosc(), opcje.widok);
    if (!g.miesciSie()) {
        const QString zaDuzy =
            QStringLiteral("the picture would be %1 x %2 pixels, too large to make").arg(g.szerokosc).arg(g.wysokosc);
        // 0 means that not even zoom 1 fits.
        const int najwieksze = NajwiekszePowiekszenie(dokument.szerokosc(), dokument.wysokosc(), opcje.widok);
        if (najwieksze == 0)
            return zaDuzy + QStringLiteral(" even at zoom 1");
        return zaDuzy + QStringLiteral("; the largest zoom that fits is %1").arg(najwieksze);
    }
    return {};
}

QString ZapiszObraz(c64kvfile& dokument, const OpcjeObrazu& opcje, const ZestawGlifow& glify,
                    const QByteArray& format, QIODevice& cel)
{
    // The refusal comes first, so nothing is drawn for a request that cannot be made.
    if (const QString odmowa = OdmowaObrazu(dokument, opcje); !odmowa.isEmpty())
        return odmowa;
    ScenaEkranu scena;
    scena.dokument = &dokument;
    scena.aktualnaKlatka = opcje.klatka;
    scena.zestawShifted = opcje.shifted;
    scena.glify = &glify;
    // Still pictures always use the default palette.
    scena.paleta = &DOMYSLNA_PALETA;
    const QImage obraz = RenderujKlatke(scena, opcje.widok, opcje.klatka);
    if (obraz.isNull())
        return QStringLiteral("not enough memory for the picture");
    QImageWriter zapis(&cel, format);
    // The writer's own error is preferred, unless it is only UnknownError and the device has a
    // reason, in which case the device's reason is given.
    if (!zapis.write(obraz))
        return zapis.error() != QImageWriter::UnknownError || cel.errorString().isEmpty() ? zapis.errorString()
                                                                                          : cel.errorString();
    return {};
}

WynikZapisu ZapiszPlikObrazu(c64kvfile& dokument, const OpcjeObrazu& opcje, const ZestawGlifow& glify,
                             const QByteArray& format, const QString& sciezka)
{
    QString powod;
    // The callback returns false when the picture fails, so ZapiszPlik does not replace the old
    // file; `powod` keeps the writer's reason for the check below.
    WynikZapisu wynik = ZapiszPlik(sciezka, [&](QIODevice& d) {
        powod = ZapiszObraz(dokument, opcje, glify, format, d);
        return powod.isEmpty();
    });
    // The writer's own reason when the device did not fail under it.
    if (!wynik.zapisano && wynik.bladSystemu.isEmpty() && !powod.isEmpty()) {
        wynik.bladSystemu = powod;
        // Cleared so the caller reports the writer's failure as an error rather than a
        // cancellation.
        wynik.anulowano = false;
    }
    return wynik;
}
