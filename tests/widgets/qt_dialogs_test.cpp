// The real message boxes of the dialogs interface answered by key, as a user answers them.
#include "widgets/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

class QtDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void unsavedChangesQuestionKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter saves")
            << int(Qt::Key_Return) << int(Qt::NoModifier) << int(QMessageBox::Save);
        QTest::newRow("Alt+D discards")
            << int(Qt::Key_D) << int(Qt::AltModifier) << int(QMessageBox::Discard);
        QTest::newRow("Esc cancels")
            << int(Qt::Key_Escape) << int(Qt::NoModifier) << int(QMessageBox::Cancel);
    }

    void unsavedChangesQuestionKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        QString discardText;
        // The key goes to the question once it is up and active; a question that never comes,
        // or stays after the key, is closed after a few seconds and fails below.
        int tries = 0;
        std::function<void()> answerWhenActive = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) {
                if (++tries < 400)
                    QTimer::singleShot(10, this, answerWhenActive);
                return;
            }
            discardText = box->button(QMessageBox::Discard)->text();
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        QTimer::singleShot(0, this, answerWhenActive);
        QTimer::singleShot(5000, this, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        quv::QtDialogs dialogs;
        QCOMPARE(int(dialogs.askToSaveChanges(nullptr, "Quv Animated Logo Utility", "logo.sys")),
                 answer);
        QCOMPARE(discardText, QStringLiteral("&Discard"));
    }
};

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
