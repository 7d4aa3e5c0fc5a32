// Fuzzes the table-file reader: any bytes as a table file, opened, read cell by cell, sorted,
// written back and opened again through the table slots.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "platform/Messages.h"
#include "textdb/XDBTable.h"
#include "textdb/xdb_Lib.h"

namespace {

const std::string& ScratchPath() {
    static const std::string path = FuzzScratchFolder("table_file") + "/fuzz.XDB";
    return path;
}

platform::RecordingMessageSink& Sink() {
    static platform::RecordingMessageSink sink;
    static platform::ScopedMessageSink scoped(sink);
    return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sink().Clear();
    const std::string& path = ScratchPath();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        TXDBTable table("F");
        table.FilePath = path;
        table.FileMode = amUpdate;
        if (table.Open() >= 0) {
            table.SetLabelLines(1);
            std::size_t total = 0;
            for (int r = 0; r < table.RowCount(); ++r) {
                total += table.GetRow(r).size();
                for (int c = 0; c < table.ColCount(); ++c) total += table.GetCell(c, r).size();
            }
            for (int l = 0; l < table.LabelLines(); ++l) total += table.GetLabel(0, l).size();
            if (table.ColCount() > 0) {
                table.ClearSortKeys();
                table.AddSortKeyDesc(table.ColCount() - 1);
                table.AddSortKey(0);
                table.Sort();
                if (table.RowCount() > 0) table.PutCell(0, 0, "\"a,b\"\t\r\n");
            }
            table.InsertRow(0, std::string(reinterpret_cast<const char*>(data), size > 64 ? 64 : size));
            if (table.RowCount() > 1) table.DeleteRow(1);
            (void)total;
            table.Commit();
        }
    }
    // The written file through the slots, names from its first line.
    if (xdb_DBOpenUpdate(1, path, nullptr, 1, false, true, true, nullptr, true).empty()) {
        const int cols = xdb_ColCount(1);
        if (xdb_RowCount(1) > 0 && cols > 0) xdb_GetValues(1, 0, TableSlots.xdb_FieldNames[1][cols - 1]);
        if (cols > 0) xdb_Sort(1, "-" + TableSlots.xdb_FieldNames[1][0]);
        xdb_InsLine(1, 0, "BEFORE", "x\ty,z", 1);
        xdb_DBArchive(1);
    }
    xdb_Free(1);
    // The messages let go within the input: an input that leaves more blocks than it freed is
    // run once more by libFuzzer, which takes the growth for a leak.
    Sink().Clear();
    return 0;
}
