// upvarro-publish against real folders: the list it writes is read back by the updater's own
// parser, its signature by the updater's check, and every refusal leaves the old list alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/gbk.h"
#include "common/hex_digest.h"
#include "support/files.h"
#include "upvarro/core/list_signature.h"
#include "upvarro/core/update_list.h"
#include "upvarro/publish/publisher.h"

namespace upvarro::publish {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::TempDir;
using test_support::writeFile;

std::string sha256(const std::string& bytes) {
    return common::HexDigest::ofBytes(common::DigestKind::Sha256, bytes);
}
std::string md5(const std::string& bytes) {
    return common::HexDigest::ofBytes(common::DigestKind::Md5, bytes);
}

// The list as an updater that checks signatures reads it: strictly.
std::optional<UpdateList> readBack(const std::string& list, Settings& settings) {
    static TempDir install;
    Folders folders{install.path() + "/update", install.path(), install.path() + "/temp"};
    std::string refusal;
    auto parsed = parseUpdateList(list, folders, settings, &refusal, ListTrust::Signed);
    EXPECT_TRUE(parsed) << refusal;
    return parsed;
}

struct Release {
    TempDir dir;
    std::string folder = dir.path() + "/release";
    std::string keys = dir.path() + "/keys";
    PublishOptions options;

    Release() {
        options.folder = folder;
        options.url = "http://updates.example/soft/";
        options.version = "2.0.1";
        options.publishTime = 1765000000;
        writeFile(folder + "/kalvix", "toolbox 2.0");
        writeFile(folder + "/lib/libgame.so", std::string(5000, 'x'));
        writeFile(folder + "/数据/表.txt", "表格");
        writeFile(folder + "/odd & \"quoted\" <name>.txt", "escaped");
        writeFile(folder + "/old/obsolete.bin", "not offered");
        writeFile(folder + "/changelog.txt", "2.0: tables");
        writeFile(folder + "/release.rules",
                  "* copy\nkalvix copy restart\nold/* delete\nremoved.dll delete\n");
        options.rulesPath = folder + "/release.rules";
    }
    std::string list() const { return readFile(folder + "/soft_update.xml"); }
};

TEST(PublishRelease, ListReadsBackAsPublishedAndSignatureVerifies) {
    Release r;
    ASSERT_EQ(createKeyPair(r.keys).status, kPublished);
    r.options.keyPath = r.keys + "/update.key";
    // An installation copied as the release brings the updater's own state along: each
    // installation keeps its own, so none of it is published. The updater itself is.
    for (const char* state :
         {"update/upvarro.ini", "update/localList.dat", "update/faillist.dat", "update/update.log",
          "update/upvarro.lock", "temp/kalvix", "temp/update/upvarro", "kalvix.upvarro-new"})
        writeFile(r.folder + "/" + state, "state");
    writeFile(r.folder + "/update/upvarro", "the updater");
    // A link to a regular file inside the release is published as that file.
    fs::create_symlink("../数据/表.txt", r.folder + "/lib/link.txt");
    r.options.title = "Kalvix";
    r.options.force = true;
    RunResult result = publishRelease(r.options);
    ASSERT_EQ(result.status, kPublished) << result.error;
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_NE(result.lines[0].find("8 files (2 delete), signed, published 1765000000"),
              std::string::npos)
        << result.lines[0];

    const std::string list = r.list();
    EXPECT_EQ(list.rfind("<?xml version=\"1.0\" encoding=\"GBK\"?>\n", 0), 0u);
    EXPECT_NE(list.find(common::utf8ToGbk("数据\\表.txt")), std::string::npos) << "GBK on disk";
    Settings settings;
    auto parsed = readBack(list, settings);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->publishTime, 1765000000);
    EXPECT_EQ(parsed->spelling, NameSpelling::Utf8) << "static servers keep UTF-8 names";
    EXPECT_EQ(parsed->changelogSha256, sha256("2.0: tables")) << "signed with the list";
    EXPECT_TRUE(parsed->restart);
    EXPECT_EQ(settings.version, "2.0.1");
    EXPECT_EQ(settings.title, std::string("Kalvix ") + kTitleSuffix);
    EXPECT_EQ(settings.forceUpdate, 1);

    struct Expected {
        std::string name;
        std::string bytes;
        std::int32_t flags;
        bool deleted;
    };
    const std::vector<Expected> expected = {
        {"kalvix", "toolbox 2.0", kActionDownload | kActionCopy, false},
        {"lib/libgame.so", std::string(5000, 'x'), kActionDownload | kActionCopy, false},
        {"lib/link.txt", "表格", kActionDownload | kActionCopy, false},
        {"odd & \"quoted\" <name>.txt", "escaped", kActionDownload | kActionCopy, false},
        {"old/obsolete.bin", "", kActionDelete, true},
        {"removed.dll", "", kActionDelete, true},
        {"update/upvarro", "the updater", kActionDownload | kActionCopy, false},
        {"数据/表.txt", "表格", kActionDownload | kActionCopy, false},
    };
    ASSERT_EQ(parsed->entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const UpdateEntry& e = *parsed->entries[i];
        const Expected& x = expected[i];
        EXPECT_EQ(e.name, x.name) << i;
        EXPECT_EQ(e.listSize.load(), static_cast<std::int32_t>(x.bytes.size())) << x.name;
        EXPECT_EQ(e.checksum, md5(x.bytes)) << x.name;
        EXPECT_EQ(e.sha256, sha256(x.bytes)) << x.name;
        EXPECT_EQ(e.actionFlags.load(), x.flags) << x.name;
        EXPECT_EQ(e.downUrl, "http://updates.example/soft") << x.name;
    }

    const std::string signature = readFile(r.folder + "/" + kSignatureFileName);
    auto publicKey = decodePublicKey(readFile(r.keys + "/update.pub"));
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(verifyListSignature(list, signature, *publicKey), SignatureCheck::Valid);
    auto other = generateKeyPair();
    ASSERT_TRUE(other);
    EXPECT_EQ(verifyListSignature(list, signature, other->publicKey), SignatureCheck::Invalid);

    // The same folder gives the same bytes: releases can be compared and rebuilt.
    ASSERT_EQ(publishRelease(r.options).status, kPublished);
    EXPECT_EQ(r.list(), list);
    EXPECT_EQ(readFile(r.folder + "/" + kSignatureFileName), signature);
}

TEST(PublishRelease, UnsignedRunRemovesStaleSignatureAndWritesElsewhereWithOut) {
    Release r;
    writeFile(r.folder + "/" + kSignatureFileName, "signature of an older list\n");
    r.options.outFolder = r.dir.path() + "/served/xyq";
    writeFile(r.options.outFolder + "/" + kSignatureFileName, "stale\n");
    RunResult result = publishRelease(r.options);
    ASSERT_EQ(result.status, kPublished) << result.error;
    EXPECT_FALSE(fs::exists(r.options.outFolder + "/" + kSignatureFileName));
    EXPECT_TRUE(fs::exists(r.folder + "/" + kSignatureFileName)) << "not the output folder";
    EXPECT_FALSE(fs::exists(r.folder + "/soft_update.xml"));
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_NE(result.lines[0].find("removed"), std::string::npos) << result.lines[0];
    Settings settings;
    auto parsed = readBack(readFile(r.options.outFolder + "/soft_update.xml"), settings);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entries.size(), 6u);
    EXPECT_EQ(settings.title, Settings().title) << "no Title without --title";
    EXPECT_EQ(settings.forceUpdate, 0);
    EXPECT_EQ(readFile(r.options.outFolder + "/changelog.txt"), "2.0: tables")
        << "the updater fetches the change log beside the list";
    fs::remove(r.folder + "/changelog.txt");
    ASSERT_EQ(publishRelease(r.options).status, kPublished);
    parsed = readBack(readFile(r.options.outFolder + "/soft_update.xml"), settings);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->changelogSha256, "") << "no change log, no sum";
}

// Installed updaters read the change log as GBK: a UTF-8 one is published converted, and the
// list vouches for the bytes served.
TEST(PublishRelease, AUtf8ChangeLogIsPublishedAsGbk) {
    struct Case {
        const char* what;
        std::string written;
        std::string served;
        bool warned;
    };
    const Case cases[] = {
        {"UTF-8", "2.0：新表格\n", common::utf8ToGbk("2.0：新表格\n"), true},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF新表格", common::utf8ToGbk("新表格"), true},
        {"GBK already", common::utf8ToGbk("新表格"), common::utf8ToGbk("新表格"), false},
        {"ASCII", "2.0: tables", "2.0: tables", false},
        {"beyond GBK", "2.0 \xF0\x9F\x98\x80", "2.0 \xF0\x9F\x98\x80", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Release r;
        writeFile(r.folder + "/changelog.txt", c.written);
        RunResult result = publishRelease(r.options);
        ASSERT_EQ(result.status, kPublished) << result.error;
        EXPECT_EQ(readFile(r.folder + "/changelog.txt"), c.served);
        EXPECT_EQ(result.lines.size(), c.warned ? 2u : 1u);
        Settings settings;
        auto parsed = readBack(r.list(), settings);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->changelogSha256, sha256(c.served));
    }
}

struct Refusal {
    const char* label;
    std::function<void(Release&)> setup;
    std::string message;  // a part of the error
};

void PrintTo(const Refusal& row, std::ostream* os) {
    *os << row.label;
}

class PublishRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PublishRefusal, LeavesTheOldListAndSignature) {
    Release r;
    const std::string out = r.dir.path() + "/out";
    writeFile(out + "/soft_update.xml", "the list served now");
    writeFile(out + "/" + kSignatureFileName, "its signature\n");
    r.options.outFolder = out;
    GetParam().setup(r);
    RunResult result = publishRelease(r.options);
    EXPECT_EQ(result.status, kRefused);
    EXPECT_NE(result.error.find(GetParam().message), std::string::npos) << result.error;
    EXPECT_EQ(readFile(out + "/soft_update.xml"), "the list served now");
    EXPECT_EQ(readFile(out + "/" + kSignatureFileName), "its signature\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2)
        << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PublishRefusal,
    ::testing::Values(
        Refusal{"Backslash", [](Release& r) { writeFile(r.folder + "/lib/a\\b.so", "x"); },
                "lib/a\\b.so: the name holds \"\\\""},
        Refusal{"ControlCharacter", [](Release& r) { writeFile(r.folder + "/a\tb", "x"); },
                "control character"},
        Refusal{"NotUtf8", [](Release& r) { writeFile(r.folder + "/\xB1\xED.txt", "x"); },
                "GBK can hold"},
        Refusal{"NoGbk", [](Release& r) { writeFile(r.folder + "/\xF0\x9F\x98\x80", "x"); },
                "GBK can hold"},
        Refusal{"TooLongInGbk",
                [](Release& r) { writeFile(r.folder + "/数据/" + std::string(124, 'n'), "x"); },
                "takes 129 GBK bytes; the updater keeps 128"},
        Refusal{"Fifo", [](Release& r) { ::mkfifo((r.folder + "/pipe").c_str(), 0600); },
                "pipe: is neither a regular file nor a folder"},
        Refusal{"LinkToFolder",
                [](Release& r) { fs::create_directory_symlink("/tmp", r.folder + "/lib/tmp"); },
                "lib/tmp: is a link to a folder"},
        Refusal{"LinkOutside",
                [](Release& r) {
                    writeFile(r.dir.path() + "/secret.txt", "x");
                    fs::create_symlink("../../secret.txt", r.folder + "/lib/secret.txt");
                },
                "lib/secret.txt: is a link to "},
        Refusal{"KeyInside",
                [](Release& r) {
                    ASSERT_EQ(createKeyPair(r.folder + "/keys").status, kPublished);
                    r.options.keyPath = r.folder + "/keys/update.key";
                },
                "keys/update.key: is the signing key"},
        Refusal{"KeyUnderAnyName",
                [](Release& r) {
                    ASSERT_EQ(createKeyPair(r.keys).status, kPublished);
                    fs::copy_file(r.keys + "/update.key", r.folder + "/lib/notes.txt");
                },
                "lib/notes.txt: holds a private key"},
        Refusal{"KeyToBeDeleted",
                [](Release& r) {
                    ASSERT_EQ(createKeyPair(r.keys).status, kPublished);
                    fs::copy_file(r.keys + "/update.key", r.folder + "/old/id_ed25519");
                },
                "old/id_ed25519: holds a private key"},
        Refusal{"TimeAhead",
                [](Release& r) {
                    r.options.now = 1765000000;
                    r.options.publishTime = r.options.now + 24 * 60 * 60 + 1;
                },
                "more than a day after now"},
        Refusal{"DanglingLink",
                [](Release& r) { fs::create_symlink(r.folder + "/none", r.folder + "/gone"); },
                "gone: is a link that leads nowhere"},
        Refusal{"Oversize",
                [](Release& r) {
                    writeFile(r.folder + "/big.pak", "");
                    fs::resize_file(r.folder + "/big.pak", 2147483648ull);
                },
                "big.pak: is larger than the 2147483647 bytes"},
        Refusal{"FtpUrl", [](Release& r) { r.options.url = "ftp://updates.example/x"; },
                "is not an http:// or https:// address"},
        Refusal{"LongUrl",
                [](Release& r) { r.options.url = "https://" + std::string(120, 'u') + "/"; },
                "longer than the 127 bytes"},
        Refusal{"NotAKey",
                [](Release& r) {
                    writeFile(r.dir.path() + "/bad.pem", "-----BEGIN PRIVATE KEY-----\nAAAA\n");
                    r.options.keyPath = r.dir.path() + "/bad.pem";
                },
                "bad.pem: "},
        Refusal{"BadRule",
                [](Release& r) { writeFile(r.options.rulesPath, "kalvix copy\nx delete run\n"); },
                "release.rules:2: delete cannot be combined"},
        Refusal{
            "TwoRestarts",
            [](Release& r) { writeFile(r.options.rulesPath, "kalvix restart\nlib/* restart\n"); },
            "kalvix and lib/libgame.so both restart"},
        Refusal{"NamedDeleteClimbs",
                [](Release& r) { writeFile(r.options.rulesPath, "\n../kalvix delete\n"); },
                "release.rules:2: ../kalvix: the updater refuses this name"},
        Refusal{"NamedDeleteOfFolder",
                [](Release& r) { writeFile(r.options.rulesPath, "lib delete\n"); },
                "release.rules:1: lib is a folder of the release"},
        Refusal{"MissingFolder", [](Release& r) { r.options.folder += "-missing"; },
                "release-missing: No such file"},
        Refusal{"MissingRules", [](Release& r) { r.options.rulesPath += ".none"; },
                "release.rules.none: cannot be read"},
        Refusal{"NoTime", [](Release& r) { r.options.publishTime = 0; }, "--time"},
        Refusal{"LongTitle", [](Release& r) { r.options.title = std::string(51, 'T') + "标题"; },
                "--title"},
        Refusal{"LongVersion", [](Release& r) { r.options.version = std::string(64, '1'); },
                "longer than the 63 GBK bytes"},
        Refusal{"NothingToPublish",
                [](Release& r) {
                    fs::remove_all(r.folder);
                    writeFile(r.folder + "/changelog.txt", "only the change log");
                    r.options.rulesPath.clear();
                },
                "no files to publish"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(NewKey, WritesAPrivateKeyOnceAndItsPublicLine) {
    TempDir dir;
    const std::string keys = dir.path() + "/a/b";
    RunResult made = createKeyPair(keys);
    ASSERT_EQ(made.status, kPublished) << made.error;
    struct stat st {};
    ASSERT_EQ(::stat((keys + "/update.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string pem = readFile(keys + "/update.key");
    const std::string pub = readFile(keys + "/update.pub");
    ASSERT_EQ(pub.size(), 45u);
    EXPECT_EQ(pub.back(), '\n');
    auto key = readSigningKey(pem);
    ASSERT_TRUE(key);
    EXPECT_EQ(decodePublicKey(pub), key->publicKey);
    EXPECT_NE(made.lines.back().find("-DKALVIX_UPDATE_PUBKEY=" + pub.substr(0, 44)),
              std::string::npos);

    RunResult again = createKeyPair(keys);
    EXPECT_EQ(again.status, kRefused);
    EXPECT_NE(again.error.find("exists already"), std::string::npos) << again.error;
    EXPECT_EQ(readFile(keys + "/update.key"), pem);
    EXPECT_EQ(readFile(keys + "/update.pub"), pub);
}

TEST(PublishRelease, WarnsOfAKeyOthersCanRead) {
    Release r;
    ASSERT_EQ(createKeyPair(r.keys).status, kPublished);
    const std::string key = r.dir.path() + "/loose.key";
    fs::copy_file(r.keys + "/update.key", key);
    r.options.keyPath = key;
    for (auto [mode, warned] : {std::pair{0600, false}, std::pair{0640, true}}) {
        ASSERT_EQ(::chmod(key.c_str(), static_cast<mode_t>(mode)), 0);
        RunResult result = publishRelease(r.options);
        ASSERT_EQ(result.status, kPublished) << result.error;
        EXPECT_EQ(result.lines.front().find("chmod 600") != std::string::npos, warned) << mode;
        EXPECT_TRUE(fs::exists(r.folder + "/" + kSignatureFileName)) << "a warning, no refusal";
    }
}

struct Process {
    int status = -1;
    std::string out;
    std::string err;
};

Process run(const std::vector<std::string>& args, const std::string& scratch) {
    const std::string outPath = scratch + "/stdout";
    const std::string errPath = scratch + "/stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen(outPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            ::_exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(PUBLISH_BINARY));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(PUBLISH_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath), readFile(errPath)};
}

TEST(PublishProgram, PublishesRefusesAndExplains) {
    Release r;
    ASSERT_EQ(createKeyPair(r.keys).status, kPublished);
    Process ok =
        run({r.folder + "/", "--url", "https://cdn.example/xyq", "--rules", r.options.rulesPath,
             "--key", r.keys + "/update.key", "--time=1700000000", "--version", "3.1"},
            r.dir.path());
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
    EXPECT_NE(ok.out.find("6 files (2 delete), signed, published 1700000000"), std::string::npos)
        << ok.out;
    const std::string list = r.list();
    Settings settings;
    auto parsed = readBack(list, settings);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->publishTime, 1700000000);
    EXPECT_EQ(settings.version, "3.1");
    EXPECT_EQ(parsed->entries[0]->name, "kalvix");

    const std::vector<std::pair<std::vector<std::string>, std::string>> refusals = {
        {{r.folder, "--url", "https://cdn.example/xyq", "--shiny"}, "unknown option --shiny"},
        {{r.folder, "--url", "file:///srv/xyq"}, "not an http:// or https:// address"},
        {{r.folder, "--url", "http://a", "--time", "17e8"}, "--time '17e8'"},
        {{r.folder}, "--url is required"},
        {{"--new-key", r.keys}, "exists already"},
    };
    for (const auto& [args, message] : refusals) {
        Process p = run(args, r.dir.path());
        EXPECT_EQ(p.status, 2) << message;
        EXPECT_EQ(p.err.rfind("upvarro-publish: ", 0), 0u) << p.err;
        EXPECT_NE(p.err.find(message), std::string::npos) << p.err;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
        EXPECT_EQ(r.list(), list);
    }

    Process help = run({"--help"}, r.dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("changelog.txt"), std::string::npos);
    EXPECT_NE(help.out.find("(default: " UPVARRO_PUBLISH_VERSION ")"), std::string::npos);
}

}  // namespace
}  // namespace upvarro::publish
