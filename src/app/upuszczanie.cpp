// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/upuszczanie.h"

#include "app/polecenia/import.h"
#include "app/polecenia/pliki.h"
#include "app/uslugi/uslugi.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace {

// The local files a drag carries, in its order.
QStringList PlikiLokalne(const QMimeData* dane)
{
    QStringList pliki;
    if (!dane || !dane->hasUrls())
        return pliki;
    for (const QUrl& url : dane->urls())
        if (url.isLocalFile())
            pliki.append(url.toLocalFile());
    return pliki;
}

bool Projekt(const QString& plik)
{
    return QFileInfo(plik).suffix().compare(QLatin1String("qlm"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TUpuszczanie::TUpuszczanie(QWidget* okno, Uslugi& uslugi) : QObject(okno), u_(uslugi)
{
    okno->setAcceptDrops(true);
    okno->installEventFilter(this);
}

bool TUpuszczanie::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    switch (zdarzenie->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* z = static_cast<QDropEvent*>(zdarzenie);
        if (PlikiLokalne(z->mimeData()).isEmpty())
            return false;
        z->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* z = static_cast<QDropEvent*>(zdarzenie);
        const QStringList pliki = PlikiLokalne(z->mimeData());
        if (pliki.isEmpty())
            return false;
        z->acceptProposedAction();
        // The first project among the files opens; without one the first file is imported (the
        // import dialog for a picture). The rest of the drop is left alone.
        const auto projekt = std::find_if(pliki.begin(), pliki.end(), Projekt);
        // The question and the dialogs wait until the drag has finished with the window.
        QTimer::singleShot(0, this, [this, projekt = projekt == pliki.end() ? QString() : *projekt,
                                     pierwszy = pliki.first()] {
            if (projekt.isEmpty())
                ImportujWskazany(u_, pierwszy);
            else
                OtworzWskazany(u_, projekt);
        });
        return true;
    }
    default:
        return QObject::eventFilter(obiekt, zdarzenie);
    }
}
