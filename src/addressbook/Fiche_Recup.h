#pragma once

#include "shared/widgets/Form.h"

#include <QDialog>
#include <QListWidget>
#include <QToolButton>

#include <functional>

class QLabel;
class QMimeData;
class QPushButton;
struct UDeclar;

// A list or button of the recovery dialog that takes the items dragged from
// one list, and only from it.
class TRecupDropTarget
{
public:
    // The format a drag of the dialog's lists carries: the source list's name.
    static const QString& MimeType();
    static QMimeData* DragData(const QString& sourceName);

    void SetDropSource(const QWidget* source, std::function<void()> onDrop);
    // A drag from the expected list (a drag of this program: the same list
    // as its source; from elsewhere: none is taken).
    bool AcceptsDrag(const QMimeData* data, const QObject* dragSource) const;

protected:
    bool HandleDragMove(QEvent* event);
    bool HandleDrop(QEvent* event);

private:
    const QWidget* m_source = nullptr;
    std::function<void()> m_onDrop;
};

class TRecupList : public QListWidget, public TRecupDropTarget
{
    Q_OBJECT
public:
    explicit TRecupList(QWidget* parent = nullptr);

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

class TRecupBin : public QToolButton, public TRecupDropTarget
{
    Q_OBJECT
public:
    explicit TRecupBin(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// "Récupération des fiches effacées...": the removed contacts on the left,
// those to bring back on the right; items move between them by the four
// small buttons or by dragging; the bin discards the selected left items for
// good (they go at the next purge). Valider closes with OK; closing it any
// other way makes the discarded contacts removed ones again. Created once for
// the run; its lists are filled by the caller before each showing.
class TFiche_Recup : public TForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFiche_Recup(UDeclar& d, QWidget* parent = nullptr);

    QListWidget* LBox_Efface() const { return m_efface; }
    QListWidget* LBox_Recupere() const { return m_recupere; }
    qint32 RecupInitialCount() const { return m_initialCount; }

    void MiseAjourCompteurs();
    void AjouteFiches();
    void AjouteTout();
    void RetireFiches();
    void RetireTout();
    // The bin: asks, then marks each selected left item's record discarded.
    void SupprimeFiches();
    // Record of the item discarded; false (reported) when it could not be written.
    [[nodiscard]] bool SuppressionFiche(const QString& item);
    // Every discarded record of the file made removed again; false (reported)
    // when the file could not be read or written.
    [[nodiscard]] bool RecupereFiches();
    void Bouton_ValiderClick();

    void reject() override;

private:
    void FormShow() override;
    static void MoveItems(QListWidget* from, QListWidget* to, bool selectedOnly);

    UDeclar& m_d;
    TRecupList* m_efface = nullptr;
    TRecupList* m_recupere = nullptr;
    QLabel* m_labelEfface = nullptr;
    QLabel* m_labelRecupere = nullptr;
    TRecupBin* m_bin = nullptr;
    qint32 m_initialCount = 0;
};
