/*
 * Starts the test program again as a child limited to one test and hands it the argument through
 * an environment variable. The process handle is kept so Kill can terminate the child and read its
 * exit code.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"

namespace kgl::test {

namespace {
constexpr const char* kArgumentVariable = "KARGOLEK_TEST_CHILD_ARGUMENT";
constexpr DWORD kKilled = 137;
}  // namespace

ChildProcess::ChildProcess(const char* childTest, const std::string& argument, ChildWork) {
    wchar_t program[MAX_PATH];
    if (GetModuleFileNameW(nullptr, program, MAX_PATH) == 0)
        return;
    // The child inherits the environment, and with it the argument.
    SetEnvironmentVariableA(kArgumentVariable, argument.c_str());
    const std::string filter = childTest;
    std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_filter=" +
                           std::wstring(filter.begin(), filter.end()) +
                           L" --gtest_also_run_disabled_tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW takes a writable command line, hence the non-const buffer of command.
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return;
    }
    // Only the process handle is needed; the thread handle is closed at once.
    CloseHandle(process.hThread);
    handle_ = reinterpret_cast<std::intptr_t>(process.hProcess);
}

ChildProcess::~ChildProcess() {
    if (handle_ != 0)
        Kill();
}

bool ChildProcess::Kill() {
    const auto process = reinterpret_cast<HANDLE>(handle_);
    handle_ = 0;
    TerminateProcess(process, kKilled);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    // True only when the exit code is the one TerminateProcess set, not one the child left by
    // ending on its own.
    const bool killed = GetExitCodeProcess(process, &code) && code == kKilled;
    CloseHandle(process);
    return killed;
}

std::string ChildArgument() {
    const char* argument = std::getenv(kArgumentVariable);
    return argument != nullptr ? argument : "";
}

}  // namespace kgl::test
