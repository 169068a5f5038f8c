// Signed update lists: base64 and Ed25519 round trips, and the list step of a build with a key
// compiled in refusing unsigned, forged, tampered and replayed lists before anything is fetched.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/gbk.h"
#include "common/hex_digest.h"
#include "common/profile_file.h"
#include "update_fixture.h"
#include "upvarro/core/installer.h"
#include "upvarro/core/list_signature.h"
#include "upvarro/core/platform/files.h"
#include "upvarro/core/settings.h"
#include "upvarro/core/update_list.h"

namespace upvarro {
namespace {

TEST(Base64, RoundTripsAndRefusesWhatIsNotCanonical) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {std::string("\0\xff\x10", 3), "AP8Q"}};
    for (const Case& c : cases) {
        EXPECT_EQ(toBase64(c.bytes), c.text);
        EXPECT_EQ(fromBase64(c.text), c.bytes) << c.text;
    }
    EXPECT_EQ(fromBase64("  Zm9v\r\n"), "foo") << "a line end around the text is not part of it";
    for (const char* bad :
         {"Zg=", "Zh==", "Zm9=", "Z===", "Zg==Zg==", "Zm9v!", "Zm 9v", "====", "Zm9v\nZm9v"})
        EXPECT_EQ(fromBase64(bad), std::nullopt) << bad;
}

class SignatureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto pair = generateKeyPair();
        ASSERT_TRUE(pair);
        auto key = readSigningKey(pair->privatePem);
        ASSERT_TRUE(key);
        signing = *key;
        ASSERT_EQ(signing.publicKey, pair->publicKey) << "the public half is derived exactly";
    }
    SigningKey signing;
};

TEST_F(SignatureTest, VerifiesOnlyTheExactBytesWithTheRightKey) {
    const std::string list = "<files><file name=\"a\"/></files>";
    auto sig = signList(list, signing);
    ASSERT_TRUE(sig);
    EXPECT_EQ(sig->back(), '\n');
    EXPECT_EQ(verifyListSignature(list, *sig, signing.publicKey), SignatureCheck::Valid);

    std::string tampered = list;
    tampered[10] ^= 1;
    EXPECT_EQ(verifyListSignature(tampered, *sig, signing.publicKey), SignatureCheck::Invalid);
    EXPECT_EQ(verifyListSignature(list + "\n", *sig, signing.publicKey), SignatureCheck::Invalid);

    std::string raw = *fromBase64(*sig);
    raw[5] ^= 0x40;
    EXPECT_EQ(verifyListSignature(list, toBase64(raw), signing.publicKey), SignatureCheck::Invalid);

    auto other = generateKeyPair();
    ASSERT_TRUE(other);
    EXPECT_EQ(verifyListSignature(list, *sig, other->publicKey), SignatureCheck::Invalid);
    EXPECT_EQ(verifyListSignature(list, *sig, "short"), SignatureCheck::Invalid);
    for (const char* bad : {"", "not base64", "Zm9v"})
        EXPECT_EQ(verifyListSignature(list, bad, signing.publicKey), SignatureCheck::Malformed)
            << bad;
}

TEST_F(SignatureTest, OnlyEd25519PrivateKeysSign) {
    std::string error;
    EXPECT_FALSE(readSigningKey("", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(readSigningKey("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
    // A P-256 key is a valid PEM private key of another kind.
    const char* ecKey =
        "-----BEGIN PRIVATE KEY-----\n"
        "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgevZzL1gdAFr88hb2\n"
        "OF/2NxApJCzGCEDdfSp6VQO30hyhRANCAAQRWz+jn65BtOMvdyHKcvjBeBSDZH2r\n"
        "1RTwjmYSi9R/zpBnuQ4EiMnCqfMPWiZqB4QdbAd0E7oH50VpuZ1P087G\n"
        "-----END PRIVATE KEY-----\n";
    EXPECT_FALSE(readSigningKey(ecKey, &error));
    EXPECT_EQ(error, "not an Ed25519 key");
    EXPECT_EQ(decodePublicKey(toBase64(signing.publicKey)), signing.publicKey);
    EXPECT_EQ(decodePublicKey(toBase64("31 bytes are not a key at all!!")), std::nullopt);
}

// A release on the loopback server, signed or not, and an installation with a key.
class SignedListTest : public test::UpdateFixture {
  protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        auto pair = generateKeyPair();
        ASSERT_TRUE(pair);
        signing = *readSigningKey(pair->privatePem);
        updateKey = signing.publicKey;
    }

    // The list of the files with the given publication time; sha256 replaces the right sums.
    // changelogSum: the ChangelogSha256 attribute, none when empty.
    std::string listOf(const std::vector<test::ServedFile>& served, std::int64_t time,
                       const std::string& sha256 = "", const std::string& changelogSum = "") {
        std::string xml =
            "<system PublishTime=\"" + std::to_string(time) + "\"" +
            (changelogSum.empty() ? "" : " ChangelogSha256=\"" + changelogSum + "\"") +
            "><item name=\"Title\" value=\"Signed\"/></system><files>";
        for (const test::ServedFile& f : served) {
            std::string sum =
                sha256.empty() ? common::HexDigest::ofBytes(common::DigestKind::Sha256, f.content)
                               : sha256;
            xml += "<file name=\"" + f.name + "\" checksum=\"" + test::md5(f.content) +
                   "\" DownUrl=\"" + server.url() + "\" size=\"" +
                   std::to_string(f.content.size()) + "\" sha256=\"" + sum + "\"/>";
            server.put("/files/" + f.name, f.content);
        }
        server.put("/list/changelog.txt", "changes");
        return xml + "</files>";
    }
    void serve(const std::string& list, const std::optional<std::string>& signature) {
        server.put("/list/soft_update.xml", list);
        if (signature)
            server.put("/list/soft_update.xml.sig", *signature);
    }
    std::string sign(const std::string& list) { return *signList(list, signing); }

    bool installAll() {
        if (!downloadQuickly() || !checkDownloadedSizes(*session))
            return false;
        runInstallStep(*session);
        return finishUpdate(*session);
    }
    std::string configuredPublishTime() {
        common::ProfileFile ini;
        ini.load(install.module() + "/upvarro.ini");
        return ini.getString("Version", "PublishTime", "(none)");
    }

    SigningKey signing;
    const std::vector<test::ServedFile> files{{"kalvix", "new toolbox"}, {"data/a.txt", "new a"}};
};

TEST_F(SignedListTest, ASignedListInstallsAndRecordsItsTime) {
    const std::string list = listOf(files, 1765000000);
    serve(list, sign(list));
    ASSERT_EQ(run(), ListOutcome::Ready) << session->status();
    EXPECT_EQ(session->settings.title, std::string("Signed ") + kTitleSuffix);
    ASSERT_TRUE(installAll());
    EXPECT_EQ(test::readFile(install.root() + "/data/a.txt"), "new a");
    EXPECT_EQ(configuredPublishTime(), "1765000000");
    EXPECT_FALSE(platform::fileExists(install.temp() + "/soft_update.xml.sig"));
}

TEST_F(SignedListTest, RefusedListsChangeNothing) {
    const std::string list = listOf(files, 1765000000);
    std::string tampered = list;
    tampered.replace(tampered.find("Signed"), 6, "Signee");
    auto other = generateKeyPair();
    ASSERT_TRUE(other);
    const std::string otherSignature = *signList(list, *readSigningKey(other->privatePem));
    std::string flipped = *fromBase64(sign(list));
    flipped[0] ^= 1;
    struct Case {
        const char* what;
        std::string served;
        std::optional<std::string> signature;
        const char* status;
        test::Fault fault = test::Fault::None;
    };
    const Case cases[] = {
        {"unsigned server", list, std::nullopt, kListUnsigned, test::Fault::ErrorPage},
        {"signature cut off", list, sign(list), kSignatureDownloadFailed, test::Fault::Drop},
        {"another key", list, otherSignature, kListBadSignature},
        {"one byte of the list", tampered, sign(list), kListBadSignature},
        {"one bit of the signature", list, toBase64(flipped), kListBadSignature},
        {"not a signature", list, std::string("<html>404</html>"), kListBadSignature},
        {"an empty signature", list, std::string(), kListBadSignature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.put("/list/soft_update.xml.sig", "");
        server.fault("/list/soft_update.xml.sig", c.fault);
        serve(c.served, c.signature);
        server.resetHits();
        const std::string ini = test::readFile(install.module() + "/upvarro.ini");
        EXPECT_EQ(run(), ListOutcome::Refused);
        EXPECT_EQ(session->status(), c.status);
        EXPECT_EQ(count(Event::StatusChanged), 1);
        EXPECT_TRUE(session->actionList.empty());
        EXPECT_EQ(session->settings.title, "Marrowind V2.0") << "nothing of the list was taken";
        EXPECT_EQ(server.hits("/files/kalvix") + server.hits("/list/changelog.txt"), 0);
        EXPECT_FALSE(platform::fileExists(install.temp() + "/soft_update.xml"));
        EXPECT_FALSE(platform::fileExists(install.temp() + "/soft_update.xml.sig"));
        EXPECT_FALSE(platform::fileExists(install.root() + "/kalvix"));
        EXPECT_EQ(test::readFile(install.module() + "/upvarro.ini"), ini);
        session->runLock.release();
    }
}

TEST_F(SignedListTest, AnOlderSignedListIsAReplay) {
    common::ProfileFile ini;
    ASSERT_TRUE(ini.load(install.module() + "/upvarro.ini"));
    ini.setInt("Version", "PublishTime", 1765000000);
    ASSERT_TRUE(ini.save(install.module() + "/upvarro.ini"));
    const std::string older = listOf(files, 1764999999);
    serve(older, sign(older));
    EXPECT_EQ(run(), ListOutcome::Refused);
    EXPECT_EQ(session->status(), kListOutdated);
    EXPECT_FALSE(platform::fileExists(install.root() + "/kalvix"));
    session->runLock.release();

    // The same release again is no replay: an update broken off is finished.
    const std::string same = listOf(files, 1765000000);
    serve(same, sign(same));
    ASSERT_EQ(run(), ListOutcome::Ready) << session->status();
    ASSERT_TRUE(installAll());
    EXPECT_EQ(configuredPublishTime(), "1765000000");
    session->runLock.release();
    session.reset();

    // A newer list with nothing new to install still moves the mark on.
    const std::string newer = listOf(files, 1766000000);
    serve(newer, sign(newer));
    ASSERT_EQ(run(), ListOutcome::Ready);
    EXPECT_EQ(session->status(), kNothingToUpdate);
    EXPECT_EQ(session->settings.publishTime, 1766000000);
}

// One wrong clock at the maker's must not block the installations: a list dated more than a
// day ahead is refused and its time is not kept, so the rightly dated release after it installs.
TEST_F(SignedListTest, AListFromTheFutureIsRefusedAndLeavesNoMark) {
    now = 1765000000;
    const std::int64_t day = 24 * 60 * 60;
    struct Case {
        std::int64_t time;
        ListOutcome outcome;
        const char* status;
        std::int64_t mark;  // the newest publication time held afterwards
    };
    const Case cases[] = {
        {now + day + 1, ListOutcome::Refused, kListFromTheFuture, 0},
        {now + 10 * 365 * day, ListOutcome::Refused, kListFromTheFuture, 0},
        {now, ListOutcome::Ready, "发现2个文件需要更新", now},
        // Clocks differ by hours: a day ahead is still taken.
        {now + day, ListOutcome::Ready, "没有文件需要更新！", now + day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const std::string list = listOf(files, c.time);
        serve(list, sign(list));
        EXPECT_EQ(run(), c.outcome);
        EXPECT_EQ(session->status(), c.status);
        if (c.outcome == ListOutcome::Ready && !session->actionList.empty()) {
            EXPECT_TRUE(installAll());
        }
        EXPECT_EQ(session->settings.publishTime, c.mark);
        session->runLock.release();
        session.reset();
    }
}

TEST_F(SignedListTest, UndatedAndBadlyDatedLists) {
    common::ProfileFile ini;
    ASSERT_TRUE(ini.load(install.module() + "/upvarro.ini"));
    ini.setInt("Version", "PublishTime", 1765000000);
    ASSERT_TRUE(ini.save(install.module() + "/upvarro.ini"));
    std::string undated = listOf(files, 1);
    undated.replace(undated.find(" PublishTime=\"1\""), 16, "");
    std::string badlyDated = listOf(files, 1);
    badlyDated.replace(badlyDated.find("\"1\""), 3, "\"soon\"");
    struct Case {
        const std::string& list;
        bool withKey;
        ListOutcome outcome;
        const char* status;
    };
    const Case cases[] = {
        {undated, true, ListOutcome::Refused, kListOutdated},
        {badlyDated, true, ListOutcome::Refused, kListInvalid},
        {badlyDated, false, ListOutcome::Ready, "发现2个文件需要更新"},
    };
    for (const Case& c : cases) {
        updateKey = c.withKey ? signing.publicKey : std::string();
        serve(c.list, sign(c.list));
        EXPECT_EQ(run(), c.outcome) << c.list;
        EXPECT_EQ(session->status(), c.status);
        session->runLock.release();
    }
}

TEST_F(SignedListTest, InstalledAndHandedOverOnlyWithTheRightSha256) {
    const std::string bytes = "the new updater";
    const std::string right = common::HexDigest::ofBytes(common::DigestKind::Sha256, bytes);
    const std::string wrong(64, '0');
    // One file system (renamed into place) and, where there is one, another (copied).
    std::vector<std::string> sources = {install.temp()};
    char pattern[] = "/dev/shm/upvarro-test-XXXXXX";
    if (::access("/dev/shm", W_OK) == 0 && ::mkdtemp(pattern))
        sources.push_back(pattern);
    for (const std::string& folder : sources) {
        SCOPED_TRACE(folder);
        const std::string from = folder + "/f";
        const std::string to = install.root() + "/f";
        test::writeFile(from, bytes);
        EXPECT_EQ(platform::installFile(from, to, {test::md5(bytes), wrong}, {}),
                  platform::InstallResult::WrongChecksum);
        EXPECT_FALSE(platform::fileExists(to));
        EXPECT_EQ(platform::installFile(from, to, {test::md5(bytes), right}, {}),
                  platform::InstallResult::Installed);
        EXPECT_EQ(test::readFile(to), bytes);
        std::filesystem::remove(to);
    }
    if (sources.size() > 1)
        std::filesystem::remove_all(sources.back());

    // A self-update whose new copy has the list's MD5 but not its SHA-256 is not started.
    updateKey.clear();
    serve(listOf({{"update/upvarro", bytes}}, 1), std::nullopt);
    ASSERT_EQ(run(), ListOutcome::Ready);
    ASSERT_TRUE(session->selfUpdate);
    test::writeFile(session->newUpdaterPath, bytes);
    entry("update/upvarro").sha256 = wrong;
    finishUpdate(*session);
    EXPECT_NE(common::gbkToUtf8(test::readFile(install.module() + "/update.log"))
                  .find("与列表不一致，未启动"),
              std::string::npos);
}

// The change log is what the update prompt shows: a signed build shows only the one the
// signed list vouches for.
TEST_F(SignedListTest, TheChangeLogShowsOnlyWhatTheSignedListVouchesFor) {
    const std::string served = "changes";
    const std::string sum = common::HexDigest::ofBytes(common::DigestKind::Sha256, served);
    const std::string otherSum = common::HexDigest::ofBytes(common::DigestKind::Sha256, "other");
    struct Case {
        const char* what;
        bool withKey;
        std::string listed;  // ChangelogSha256
        bool shown;
        int fetched;
        const char* status;
    };
    const Case cases[] = {
        {"vouched for", true, sum, true, 1, "发现2个文件需要更新"},
        {"replaced on the way", true, otherSum, false, 1, kChangelogFailed},
        {"not named by the list", true, "", false, 0, "发现2个文件需要更新"},
        {"no key: shown as always", false, otherSum, true, 1, "发现2个文件需要更新"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updateKey = c.withKey ? signing.publicKey : std::string();
        const std::string list = listOf(files, 1, "", c.listed);
        serve(list, sign(list));
        server.resetHits();
        ASSERT_EQ(run(), ListOutcome::Ready);
        EXPECT_EQ(session->status(), c.status);
        EXPECT_EQ(server.hits("/list/changelog.txt"), c.fetched);
        EXPECT_EQ(platform::fileExists(install.temp() + "/changelog.txt"), c.shown);
        session->runLock.release();
    }
}

TEST_F(SignedListTest, ABuildWithoutAKeyTakesListsAsBefore) {
    updateKey.clear();
    const std::string list = listOf(files, 1);
    serve(list, std::string("garbage"));
    ASSERT_EQ(run(), ListOutcome::Ready) << session->status();
    EXPECT_EQ(server.hits("/list/soft_update.xml.sig"), 0) << "no signature is even asked for";
    ASSERT_TRUE(installAll());
    EXPECT_EQ(test::readFile(install.root() + "/kalvix"), "new toolbox");
    EXPECT_EQ(configuredPublishTime(), "(none)") << "an unsigned list sets no mark";
}

TEST_F(SignedListTest, TheSha256MustMatchAsWellAsTheMd5) {
    updateKey.clear();  // the sums are checked whether the list is signed or not
    const std::string wrong(64, 'a');
    serve(listOf(files, 1, wrong), std::nullopt);
    ASSERT_EQ(run(), ListOutcome::Ready);
    ASSERT_TRUE(downloadQuickly());
    EXPECT_FALSE(checkDownloadedSizes(*session));
    EXPECT_EQ(session->failedCount, 2);
    EXPECT_EQ(entry("kalvix").state.load(), kStateFailed);
    session->runLock.release();

    // A complete copy waiting in the temporary folder is taken only with the right sums.
    test::writeFile(install.temp() + "/kalvix", "new toolbox");
    test::writeFile(install.root() + "/kalvix", "old");
    serve(listOf(files, 1, wrong), std::nullopt);
    ASSERT_EQ(run(), ListOutcome::Ready);
    EXPECT_TRUE(entry("kalvix").has(kActionDownload)) << "fetched again, not copied as it is";
    session->runLock.release();

    for (const char* bad :
         {"abc", "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"}) {
        serve(listOf(files, 1, bad), std::nullopt);
        EXPECT_EQ(run(), ListOutcome::Invalid) << bad;
        EXPECT_EQ(session->status(), kListInvalid);
        session->runLock.release();
    }
}

TEST(PublishTimeSetting, IsKeptOnlyOnceASignedListSetIt) {
    test::TempDir dir;
    const std::string ini = dir.path() + "/upvarro.ini";
    test::writeFile(ini, "[Server]\nUpdateListUrlPath=/x\n");
    Settings s;
    ASSERT_TRUE(readConfiguration(ini, s, 0));
    EXPECT_EQ(s.publishTime, 0);
    ASSERT_TRUE(writeConfiguration(ini, s));
    EXPECT_EQ(test::readFile(ini).find("PublishTime"), std::string::npos);
    s.publishTime = 4102444800;  // beyond 32 bits of seconds
    ASSERT_TRUE(writeConfiguration(ini, s));
    Settings back;
    ASSERT_TRUE(readConfiguration(ini, back, 0));
    EXPECT_EQ(back.publishTime, 4102444800);
}

}  // namespace
}  // namespace upvarro
