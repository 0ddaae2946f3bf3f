#include "platform/Xmpp174.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace wexa::plattform;

// One message from the send call to the receiving side's handler, over
// loopback between two messengers on the one event loop (stream set up,
// header answered, message, end of stream).
void BM_NachrichtLoopback(benchmark::State& state) {
    xmpp::Einstellung e;
    e.port = 0;
    e.eigenerName = QStringLiteral("bench@a");
    e.rechnername = QStringLiteral("b");
    xmpp::Dienst sender(e), empfänger(e);
    empfänger.Start(nullptr);
    int angekommen = 0;
    empfänger.beiNachricht([&](const Nachricht&) { ++angekommen; });
    const QString ziel = QStringLiteral("127.0.0.1:") + QString::number(empfänger.port());
    for (auto _ : state) {
        const int vorher = angekommen;
        sender.senden(ziel, QStringLiteral("Hallo, wie geht's?"), [](bool, const QString&) {});
        while (angekommen == vorher)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Let the last streams finish before the messengers go.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
BENCHMARK(BM_NachrichtLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reading one incoming stream with a 1000-character message.
void BM_Stanzaleser(benchmark::State& state) {
    const QByteArray strom =
        xmpp::stromKopf(QStringLiteral("a@b"), QStringLiteral("c")) +
        xmpp::nachrichtStanza(QStringLiteral("a@b"), QStringLiteral("c"), QString(1000, QLatin1Char('x'))) +
        xmpp::stromEnde();
    for (auto _ : state) {
        xmpp::Stanzaleser l;
        benchmark::DoNotOptimize(l.einlesen(strom));
    }
    state.SetBytesProcessed(state.iterations() * strom.size());
}
BENCHMARK(BM_Stanzaleser)->Unit(benchmark::kMicrosecond);

} // namespace
