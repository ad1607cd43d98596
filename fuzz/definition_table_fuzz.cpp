// The column-typed tables of "Config.pac" (the text sizes among them) and the
// record "System.dat": the same bytes are offered to the reader of every
// record type.
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/text_size_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFile file;
    ForEachDefinitionTable([&](DefinitionTableId, const char*, const RecordSchema& schema, auto& table) {
        file.OpenView(Bytes(data, size));
        ReadDefinitionTable(file, schema, table);
    });
    file.OpenView(Bytes(data, size));
    ReadDefinitionTable(file, kTextSizeRowSchema, TextSizeTable);
    file.OpenView(Bytes(data, size));
    GameDefinition definition;
    ReadDefinitionRecord(file, kGameDefinitionSchema, &definition);
    return 0;
}
