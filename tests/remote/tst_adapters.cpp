#include "DemoTorrentFile.h"
#include "remote/BitClient.h"
#include "remote/TorrentFileCheck.h"
#include "site/MultipartSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const QByteArray B = kMultipartBoundary;

// Bytes a naive body builder would mangle: NULs, bytes above 127, a line that looks like
// the boundary, and no trailing line break.
QByteArray awkwardFile()
{
    QByteArray bytes("d4:info");
    bytes += QByteArray("\0\x01\xff\xfe\r\n--", 9) + B + "--\r\n";
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    return bytes;
}

std::unique_ptr<BitClient> filledClient(const QString& className, const QByteArray& file)
{
    std::unique_ptr<BitClient> client = BitClient::create(className);
    client->setAddress(QStringLiteral("192.168.1.5"));
    client->setPort(QStringLiteral("9999"));
    client->setFilename(QStringLiteral("12345.torrent"));
    client->setFile(file);
    return client;
}

} // namespace

class TestAdapters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientsByIndexAndName_data();
    void clientsByIndexAndName();
    void unknownNamesMakeNoAdapter();
    void multipartBodies_data();
    void multipartBodies();
    void transmissionBodyCarriesTheFileInBase64();
    void delugeCallCarriesTheFileInBase64();
    void uploadUrls();
    void webUrls_data();
    void webUrls();
    void torrentFileCheck_data();
    void torrentFileCheck();
};

void TestAdapters::clientsByIndexAndName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("defaultPort");
    QTest::newRow("vuze") << 0 << "Vuze" << "6886";
    QTest::newRow("transmission") << 1 << "Transmission" << "9091";
    QTest::newRow("utorrent") << 2 << "Utorrent" << "8080";
    QTest::newRow("qbittorrent") << 3 << "Qbittorrent" << "8080";
    QTest::newRow("deluge") << 4 << "Deluge" << "8112";
    QTest::newRow("past the end") << 5 << "" << "";
    QTest::newRow("before the start") << -1 << "" << "";
}

void TestAdapters::clientsByIndexAndName()
{
    QFETCH(int, index);
    QFETCH(QString, className);
    QFETCH(QString, defaultPort);
    const QString found = BitClient::getClientByIndex(index);
    QCOMPARE(found, className);
    QVERIFY(!found.isNull());
    if (className.isEmpty())
        return;
    const std::unique_ptr<BitClient> client = BitClient::create(found);
    QVERIFY(client);
    QCOMPARE(client->getIndex(), index);
    QCOMPARE(client->getDefaultPort(), defaultPort);
    QVERIFY(client->getDefaultDescription().contains(QStringLiteral("(Default is ") + defaultPort + QLatin1Char(')')));
}

void TestAdapters::unknownNamesMakeNoAdapter()
{
    QVERIFY(!BitClient::create(QString()));
    QVERIFY(!BitClient::create(QStringLiteral("")));
    QVERIFY(!BitClient::create(QStringLiteral("BitClient")));
    QVERIFY(!BitClient::create(QStringLiteral("vuze")));
}

void TestAdapters::multipartBodies_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray file = awkwardFile();
    QTest::newRow("vuze: empty upfile_1 first, then upfile_0")
        << "Vuze"
        << "--" + B + "\r\nContent-Disposition: form-data; name=\"upfile_1\"; filename=\"\"\r\n"
               "Content-Type: application/octet-stream\r\n\r\n\r\n--" + B
               + "\r\nContent-Disposition: form-data; name=\"upfile_0\"; filename=\"12345.torrent\"\r\n"
                 "Content-Type: application/octet-stream\r\n\r\n" + file + "\r\n--" + B + "--\r\n";
    QTest::newRow("utorrent: torrent_file only")
        << "Utorrent"
        << "--" + B + "\r\nContent-Disposition: form-data; name=\"torrent_file\"; filename=\"12345.torrent\"\r\n"
                      "Content-Type: application/x-bittorrent\r\n\r\n" + file + "\r\n--" + B + "--\r\n";
    QTest::newRow("qbittorrent: torrents only")
        << "Qbittorrent"
        << "--" + B + "\r\nContent-Disposition: form-data; name=\"torrents\"; filename=\"12345.torrent\"\r\n"
                      "Content-Type: application/x-bittorrent\r\n\r\n" + file + "\r\n--" + B + "--\r\n";
}

void TestAdapters::multipartBodies()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, expected);
    const std::unique_ptr<BitClient> client = filledClient(className, awkwardFile());
    QCOMPARE(client->getData(), expected);
    QCOMPARE(client->getData(), expected); // asked twice per send
}

void TestAdapters::transmissionBodyCarriesTheFileInBase64()
{
    const QByteArray file = awkwardFile();
    const std::unique_ptr<BitClient> client = filledClient(QStringLiteral("Transmission"), file);
    const QByteArray body = client->getData();
    QCOMPARE(body, "{\"method\":\"torrent-add\",\"arguments\":{\"metainfo\":\"" + file.toBase64()
                       + "\",\"paused\":false}}");
    const QJsonObject call = QJsonDocument::fromJson(body).object();
    QCOMPARE(QByteArray::fromBase64(call[QStringLiteral("arguments")][QStringLiteral("metainfo")].toString().toLatin1()),
             file);
}

void TestAdapters::delugeCallCarriesTheFileInBase64()
{
    const QByteArray file = awkwardFile();
    const std::unique_ptr<BitClient> client = filledClient(QStringLiteral("Deluge"), file);
    const QJsonObject call = QJsonDocument::fromJson(client->getData()).object();
    QCOMPARE(call[QStringLiteral("method")].toString(), QStringLiteral("core.add_torrent_file"));
    const QJsonArray params = call[QStringLiteral("params")].toArray();
    QCOMPARE(params.size(), 3);
    QCOMPARE(params[0].toString(), QStringLiteral("12345.torrent"));
    QCOMPARE(QByteArray::fromBase64(params[1].toString().toLatin1()), file);
    QVERIFY(params[2].isObject());
}

void TestAdapters::uploadUrls()
{
    const QByteArray file("x");
    QCOMPARE(filledClient(QStringLiteral("Vuze"), file)->getUrl().toString(),
             QStringLiteral("http://192.168.1.5:9999/index.tmpl?d=u&local=1"));
    QCOMPARE(filledClient(QStringLiteral("Transmission"), file)->getUrl().toString(),
             QStringLiteral("http://192.168.1.5:9999/transmission/rpc"));
    // Before a handshake the token is empty; the Web UI then refuses the upload.
    QCOMPARE(filledClient(QStringLiteral("Utorrent"), file)->getUrl().toString(),
             QStringLiteral("http://192.168.1.5:9999/gui/?token=&action=add-file"));
    QCOMPARE(filledClient(QStringLiteral("Qbittorrent"), file)->getUrl().toString(),
             QStringLiteral("http://192.168.1.5:9999/api/v2/torrents/add"));
    QCOMPARE(filledClient(QStringLiteral("Deluge"), file)->getUrl().toString(), QStringLiteral("http://192.168.1.5:9999/json"));
}

void TestAdapters::webUrls_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("transmission, no user: password unused")
        << "Transmission" << "" << "secret" << "http://10.0.0.2:9091/transmission/web/";
    QTest::newRow("transmission, user") << "Transmission" << "ann" << "secret"
                                         << "http://ann:secret@10.0.0.2:9091/transmission/web/";
    QTest::newRow("vuze, user") << "Vuze" << "ann" << "" << "http://ann:@10.0.0.2:9091/";
    QTest::newRow("utorrent, delimiters escaped")
        << "Utorrent" << "a@b:c" << "p@ss:w/rd?#" << "http://a%40b%3Ac:p%40ss%3Aw%2Frd%3F%23@10.0.0.2:9091/gui/";
    QTest::newRow("qbittorrent: its root") << "Qbittorrent" << "admin" << "pw" << "http://admin:pw@10.0.0.2:9091/";
    QTest::newRow("deluge: its root, no user name") << "Deluge" << "" << "pw" << "http://10.0.0.2:9091/";
}

void TestAdapters::webUrls()
{
    QFETCH(QString, className);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    const std::unique_ptr<BitClient> client = BitClient::create(className);
    client->setAddress(QStringLiteral("10.0.0.2"));
    client->setPort(QStringLiteral("9091"));
    client->setUsername(user);
    client->setPassword(password);
    const QUrl url = client->getWebUrl();
    QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
    // Whatever the credentials hold, the address stays the client's.
    QCOMPARE(url.host(), QStringLiteral("10.0.0.2"));
    QCOMPARE(url.port(), 9091);
    if (!user.isEmpty()) {
        QCOMPARE(url.userName(QUrl::FullyDecoded), user);
        QCOMPARE(url.password(QUrl::FullyDecoded), password);
    }
}

void TestAdapters::torrentFileCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isTorrent");
    QTest::addColumn<QString>("name");
    const QByteArray torrent = DemoTorrentFile::make(QStringLiteral("Some.Film.2010.avi"),
                                                     QStringLiteral("http://127.0.0.1:1/announce"));
    QTest::newRow("demo torrent") << torrent << true << "Some.Film.2010.avi";
    QTest::newRow("trailing line break") << torrent + "\r\n" << true << "Some.Film.2010.avi";
    QTest::newRow("minimal") << QByteArray("d4:infodee") << true << "";
    // The info dictionary's bytes as they stand, whatever comes after it.
    QTest::newRow("keys after info") << torrent.chopped(1) + "7:comment3:abce" << true << "Some.Film.2010.avi";
    QTest::newRow("truncated") << torrent.left(torrent.size() - 1) << false << QString();
    QTest::newRow("trailing junk") << torrent + "<html>" << false << QString();
    QTest::newRow("html page") << QByteArray("<html><title>User log in</title></html>") << false << QString();
    QTest::newRow("empty") << QByteArray() << false << QString();
    QTest::newRow("no info") << QByteArray("d8:announce3:abce") << false << QString();
    QTest::newRow("info not a dictionary") << QByteArray("d4:info4:spame") << false << QString();
    QTest::newRow("info nested, not top level") << QByteArray("d1:xd4:infodeee") << false << QString();
    QTest::newRow("list at top") << QByteArray("ld4:infodee") << false << QString();
    QTest::newRow("string longer than the bytes") << QByteArray("d4:info9999999999:x") << false << QString();
    QTest::newRow("bad integer") << QByteArray("d1:ai12x4e4:infodee") << false << QString();
    QTest::newRow("deep nesting") << QByteArray("d4:info") + QByteArray(200000, 'l') << false << QString();
}

void TestAdapters::torrentFileCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isTorrent);
    QFETCH(QString, name);
    QCOMPARE(TorrentFileCheck::isTorrentFile(bytes), isTorrent);
    QCOMPARE(TorrentFileCheck::infoName(bytes), name);
    // The ids a client knows the torrent by: the info dictionary's SHA-1 as the demo computes
    // it, then its SHA-256 cut to 20 bytes; none for what is not a torrent.
    const QStringList hashes = TorrentFileCheck::infoHashes(bytes);
    QCOMPARE(hashes.size(), isTorrent ? 2 : 0);
    if (isTorrent && bytes.startsWith("d8:announce")) {
        QCOMPARE(hashes.at(0), DemoTorrentFile::infoHash(bytes.trimmed()));
        QCOMPARE(hashes.at(1).size(), 40);
        QVERIFY(hashes.at(1) != hashes.at(0));
    }
}

QTEST_GUILESS_MAIN(TestAdapters)
#include "tst_adapters.moc"
