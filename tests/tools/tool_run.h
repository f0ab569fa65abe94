// Running a command-line tool as a program in a scratch folder of its own: its exit status,
// standard output and standard error.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct RunResult
{
    int ExitStatus;
    std::string Out;
    std::string Err;
};

inline std::string Quoted(const std::string& text)
{
    // Inside single quotes the shell expands nothing. A quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolTest : public ::testing::Test
{
protected:
    explicit ToolTest(std::string program) : Program(std::move(program)) {}

    void SetUp() override
    {
        // The process number keeps test processes that run side by side out of each other's
        // folders.
        Folder = std::filesystem::temp_directory_path() /
                 (std::filesystem::path(Program).filename().string() + "-test-" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on file
        // before a program reads it.
        std::ofstream(Folder / name, std::ios::binary) << text;
        return Folder / name;
    }

    RunResult Run(const std::vector<std::string>& arguments)
    {
        std::string command = Quoted(Program);
        for (const std::string& argument : arguments)
            command += " " + Quoted(argument);
        // With no input to read, the program cannot wait at the terminal. Each run overwrites out
        // and err.
        command += " >" + Quoted((Folder / "out").string()) + " 2>" +
                   Quoted((Folder / "err").string()) + " </dev/null";
        const int status = std::system(command.c_str());
        // A command that did not exit normally counts as status -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Folder / "out"),
                ReadFile(Folder / "err")};
    }

    std::string Program;
    std::filesystem::path Folder;
};
