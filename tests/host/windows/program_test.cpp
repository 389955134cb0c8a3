// The built program started as a user would, from a folder whose path holds
// spaces and letters beyond ASCII, beside the stand-in engine.
#include "stub_engine.h"

#include "windows/engine_loader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qalbenta::host {
namespace {

namespace fs = std::filesystem;

// 259 is STILL_ACTIVE, so a program that could not be started never looks like one that ended with
// 0 or 1.
struct Outcome {
    DWORD exitCode = 259;
    std::string errors;
};

// Gives each test a fresh install folder with the program and its DLLs but an empty data folder,
// so that each test decides what the program finds as its library.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps parallel runs of the test program apart. Tests within one run share
        // the name, so whatever is left there is removed first.
        folder_ = fs::path(temp) / (L"Qalbenta d\u00f6a " + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / L"data");
        const fs::path here = ProgramFolder();
        fs::copy_file(here / L"program" / L"Qalbenta.exe", folder_ / L"Qalbenta.exe");
        for (const auto &entry : fs::directory_iterator(here / L"program"))
            if (entry.path().extension() == L".dll")
                fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    void TearDown() override {
        // With an error code, remove_all reports a file that is still held instead of throwing out
        // of the teardown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void InstallStub() { fs::copy_file(ProgramFolder() + L"\\data\\app.so", folder_ / L"data" / L"app.so"); }

    // Starts the program with the extra arguments, waits for its end.
    Outcome Start(const std::wstring &arguments) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
        // Only the write end may pass to the child; the read end stays private to the test.
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        const std::wstring exe = (folder_ / L"Qalbenta.exe").wstring();
        // The path holds a space, so it is quoted to stay one argument. The string is kept mutable
        // because CreateProcessW may write into its command line.
        std::wstring line = L"\"" + exe + L"\" " + arguments;
        PROCESS_INFORMATION process{};
        Outcome run;
        // Started from elsewhere: the program must find its library by its own path.
        const std::wstring elsewhere = folder_.parent_path().wstring();
        if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, elsewhere.c_str(),
                            &startup, &process)) {
            ADD_FAILURE() << "cannot start the program: " << GetLastError();
            return run;
        }
        // The child has its own copy of the write end. While this one stayed open, the read loop
        // below would never see the end of the pipe.
        CloseHandle(writeEnd);
        char buffer[512];
        DWORD got = 0;
        // Reading comes before waiting: a child that filled the pipe would block on its next write
        // and never end. The loop stops when the last write handle is closed.
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            run.errors.append(buffer, got);
        CloseHandle(readEnd);
        if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
            // 99 differs from the 0 and 1 that the tests expect, so a stopped run cannot pass for
            // a finished one.
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << "the program did not end";
        }
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return run;
    }

    fs::path folder_;
};

// Sets a variable for the programs started during its life, which inherit this process's
// environment. At the end the variable is removed, not put back to an earlier value. Only the
// pointer to the name is kept, so the name must outlive the object.
class Env {
public:
    Env(const char *name, const std::string &value) : name_(name) { _putenv_s(name, value.c_str()); }
    ~Env() { _putenv_s(name_, ""); }
    Env(const Env &) = delete;
    Env &operator=(const Env &) = delete;

private:
    const char *name_;
};

TEST_F(Program, EndsWithZeroAfterTheWindowClosesAndHandsOverItsArgumentsAsUtf8) {
    InstallStub();
    const fs::path record = folder_ / L"arguments.txt";
    // Makes the stub post WM_CLOSE after its first frame, so the program ends without a user.
    Env close(kStubCloseAfterFrame, "1");
    const std::wstring variable(kStubRecord, kStubRecord + std::strlen(kStubRecord));
    // Set through the wide call because the path holds a letter that the narrow code page may
    // lack.
    SetEnvironmentVariableW(variable.c_str(), record.wstring().c_str());
    const Outcome run = Start(L"--pertama \"zikir s\u00f6re\"");
    SetEnvironmentVariableW(variable.c_str(), nullptr);
    EXPECT_EQ(run.exitCode, 0u) << run.errors;

    std::ifstream in(record, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The stub writes the three project paths on the first line and then one argument per line.
    // The quotes keep the second argument whole, and its U+00F6 arrives as the UTF-8 bytes C3 B6.
    // The program's own path is not among the arguments.
    EXPECT_EQ(lines, (std::vector<std::string>{"data\\app_assets|data\\icudtl.dat|data\\app.so", "--pertama",
                                               "zikir s\xc3\xb6re"}));
}

struct FailureCase {
    const char *name;
    const char *library; // contents of data\app.so; null: none, "stub": the stand-in
    const char *stubFailure;
    const char *error;   // part of the line on stderr
};

// Program already derives from Test, so the parameter comes in through WithParamInterface, which
// adds no second Test base.
class ProgramFailure : public Program, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProgramFailure, EndsWithOneAndSaysWhy) {
    const FailureCase &c = GetParam();
    if (c.library && std::string(c.library) == "stub")
        InstallStub();
    else if (c.library)
        std::ofstream(folder_ / L"data" / L"app.so", std::ios::binary) << c.library;
    // For the rows without a stub failure the empty value removes the variable.
    Env fail(kStubFail, c.stubFailure);
    const Outcome run = Start(L"");
    EXPECT_EQ(run.exitCode, 1u);
    // Only a part is looked for, since the line may also carry details such as the system's
    // reason.
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
}

// The first two rows fail while the library is loaded, the last two after it has loaded: one gets
// no controller, the other a controller without a view.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFailure,
    ::testing::Values(FailureCase{"MissingLibrary", nullptr, "", "cannot start the application library"},
                      FailureCase{"NotALibrary", "not a library at all", "", "cannot start the application library"},
                      FailureCase{"NoViewController", "stub", "create", "could not be created"},
                      FailureCase{"ControllerWithoutView", "stub", "view", "could not be created"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(ProgramFile, CarriesItsVersionStringsAndTheIconGroup) {
    const std::wstring exe = ProgramFolder() + L"\\program\\Qalbenta.exe";
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, which leaves the buffer empty.
    std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    const std::pair<const wchar_t *, const wchar_t *> expected[] = {
        {L"CompanyName", L"q4tz"},
        {L"FileDescription", L"Qalbenta - Sahabat Zikir Pagi Petang, Doa & Alarm Ibadah"},
        {L"FileVersion", L"1.2.21+25"},
        {L"ProductVersion", L"1.2.21+25"},
        {L"InternalName", L"Qalbenta"},
        {L"OriginalFilename", L"Qalbenta.exe"},
        {L"ProductName", L"Qalbenta"}};
    for (const auto &[key, value] : expected) {
        wchar_t *found = nullptr;
        UINT length = 0;
        // The block's key is language 0409, US English, and code page 04E4, which is 1252. Strings
        // stored under another pair would not be found.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904E4\\") + key;
        ASSERT_TRUE(VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void **>(&found), &length))
            << std::string(path.begin(), path.end());
        EXPECT_EQ(std::wstring(found), value);
    }
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    // Each half packs two 16-bit numbers, so 1.2.21+25 is held as 1.2 here and 21.25 in the lower
    // half.
    EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 2u);
    EXPECT_EQ(fixed->dwFileVersionLS, (21u << 16) | 25u);

    // Mapped as data, the program's resources can be read without running any of its code.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    // GRPICONDIR: reserved, type, count, then 14-byte entries of width, height, ..., bit count at 6.
    const auto *bytes = static_cast<const unsigned char *>(LockResource(LoadResource(module, group)));
    const int count = bytes[4] | (bytes[5] << 8);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        // Six bytes of header come first, so entry 2 starts at 6 + 28 = 34.
        const unsigned char *entry = bytes + 6 + 14 * i;
        // The width is a single byte, so 256 does not fit and is stored as 0.
        sizes.push_back(entry[0] == 0 ? 256 : entry[0]);
        EXPECT_EQ(entry[6] | (entry[7] << 8), 32);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 128, 256}));
    // Resource type 24 is RT_MANIFEST, and 1 is the id under which a program's own manifest is
    // stored.
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), nullptr) << "the manifest";
    FreeLibrary(module);
}

} // namespace
} // namespace qalbenta::host
