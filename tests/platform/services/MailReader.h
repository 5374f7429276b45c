#pragma once
// Reads a mail file back with Python's email package (tests/platform/services/read_mail.py) and
// gives what it printed as key -> values, printing it too so a failing test shows what a mail
// program saw.

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

class MailReader {
  public:
    // expected: files to compare byte for byte with the attachments, in order.
    explicit MailReader(const std::string& mailPath, const std::vector<std::string>& expected = {}) {
        std::string command = "python3 '" + script() + "' '" + mailPath + "'";
        for (const auto& e : expected) command += " '" + e + "'";
        command += " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return;
        std::string output;
        std::array<char, 4096> buffer{};
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        status = ::pclose(pipe);
        std::cout << "--- " << mailPath << " as Python's email package reads it:\n" << output;
        parse(output);
    }

    // The first value printed for key; "<missing>" when none was.
    std::string operator[](const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() || it->second.empty() ? std::string("<missing>") : it->second.front();
    }

    int status = -1;
    std::map<std::string, std::vector<std::string>> values;

  private:
    static std::string script() {
        return (std::filesystem::path(WM_TEST_SOURCE_DIR) / "platform/services/read_mail.py").string();
    }

    void parse(const std::string& output) {
        std::size_t start = 0;
        while (start < output.size()) {
            std::size_t end = output.find('\n', start);
            if (end == std::string::npos) end = output.size();
            std::string line = output.substr(start, end - start);
            start = end + 1;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            values[line.substr(0, tab)].push_back(unescape(line.substr(tab + 1)));
        }
    }

    static std::string unescape(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\\' || i + 1 == s.size()) {
                out += s[i];
                continue;
            }
            const char c = s[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        }
        return out;
    }
};
