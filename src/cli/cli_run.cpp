#include "cli/cli_run.h"

#include "cli/cli_options.h"
#include "cli/record_store.h"
#include "cli/row_order.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"
#include "reminders/reminder_rule.h"

#include "fennora_version.h"

namespace {

// Collects output and hands it on in large pieces.
class COutputBuffer {
  public:
    explicit COutputBuffer(const WriteFn& write) : m_write(write) {}
    COutputBuffer(const COutputBuffer&) = delete;
    COutputBuffer& operator=(const COutputBuffer&) = delete;
    ~COutputBuffer() { Flush(); }

    std::string& Text() { return m_text; }
    void Line() {
        m_text += '\n';
        if (m_text.size() >= kFlushSize) Flush();
    }
    void Flush() {
        if (!m_text.empty()) m_write(m_text);
        m_text.clear();
    }

  private:
    static constexpr size_t kFlushSize = size_t{1} << 16;
    const WriteFn& m_write;
    std::string m_text;
};

void PrintList(const std::vector<CSortedRow>& rows, const Date& today, bool shortDates, COutputBuffer& out) {
    // The name is written as stored; the other cells come from the date.
    CItem item;
    RowTexts texts;
    for (const CSortedRow& row : rows) {
        row.record->DateTo(item);
        MakeRowTexts(item, today, shortDates, texts);
        std::string& text = out.Text();
        text += row.record->Name();
        text += '\t';
        AppendUtf8(text, texts.birthday);
        text += '\t';
        AppendUtf8(text, texts.daysLeft);
        text += '\t';
        AppendUtf8(text, texts.age);
        out.Line();
    }
}

void PrintDue(const std::vector<CSortedRow>& rows, const Date& today, bool shortDates, int16_t notifyDays,
              COutputBuffer& out) {
    CItem item;
    RowTexts texts;
    bool first = true;
    for (const CSortedRow& row : rows) {
        row.record->DateTo(item);
        MakeRowTexts(item, today, shortDates, texts);
        if (!IsDue(texts.daysLeft, notifyDays)) continue;
        row.record->To(item);
        const ReminderTexts popup = MakeReminderTexts(item, texts.age, texts.birthday);
        if (!first) out.Line();
        first = false;
        for (const std::u16string* line : {&popup.headline, &popup.ageLine, &popup.dateLine, &popup.email}) {
            if (line->empty()) continue;
            AppendUtf8(out.Text(), *line);
            out.Line();
        }
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, const CliPlatform& platform, const WriteFn& out,
           const WriteFn& err) {
    CliOptions options;
    const std::string problem = ParseCliOptions(args, options);
    if (!problem.empty()) {
        err("fennora-cli: " + problem + "\n" + kCliUsage);
        return 2;
    }
    if (options.help) {
        out(kCliUsage);
        return 0;
    }
    if (options.version) {
        out("fennora-cli " FENNORA_VERSION "\n");
        return 0;
    }

    const std::u16string path = options.file ? Utf8ToUtf16(*options.file) : platform.defaultFile;
    DecodeIntoFn decode = platform.defaultDecode;
    if (options.decoder) decode = options.decoder;
    CRecordStore store;
    const bool loaded = ReadDataFile(
        platform.open, path, decode, [&err](const std::u16string& text) { err(Utf16ToUtf8(text) + "\n"); },
        [&store](const CItem& item) { store.Add(item); });
    if (!loaded) err(Utf16ToUtf8(kLoadFailedMessage) + "\n");

    const Date today = options.today ? *options.today : platform.today();
    const std::vector<CSortedRow> rows =
        SortRows(store, today, options.shortDates, options.sortColumn, options.ascending);
    COutputBuffer buffer(out);
    if (options.command == CliCommand::List)
        PrintList(rows, today, options.shortDates, buffer);
    else
        PrintDue(rows, today, options.shortDates, options.notifyDays, buffer);
    buffer.Flush();
    return loaded ? 0 : 1;
}
