#!/usr/bin/env python3
"""The details Explorer shows for a Windows program, read back from its PE file: the fixed file
and product version and the German string table must name the project's version, the product,
the company, a description, the copyright and the licence.

usage: version_resources.py VERSION PROGRAM.exe...
"""

import pathlib
import struct
import sys

RT_VERSION = 16
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
GERMAN_AUSTRIA_UNICODE = "0C0704B0"


class PeFile:
    def __init__(self, data: bytes):
        self.data = data
        header = struct.unpack_from("<I", data, 0x3C)[0]
        if data[header:header + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, header + 6)
        optional = header + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            raise ValueError("not a 64-bit PE file")
        # The third data directory of a PE32+ optional header is the resource table.
        self.resource_rva = struct.unpack_from("<I", data, optional + 112 + 2 * 8)[0]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIII I", data, table + 40 * index)
                         for index in range(sections)]

    def offset(self, rva: int) -> int:
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def resource(self, kind: int) -> bytes:
        """The first resource of a kind, whatever its name and language."""
        base = self.offset(self.resource_rva)
        entry = self._entry(base, 0, kind)
        while entry & 0x80000000:
            entry = self._entry(base, entry & 0x7FFFFFFF, None)
        rva, size = struct.unpack_from("<II", self.data, base + entry)
        start = self.offset(rva)
        return self.data[start:start + size]

    def _entry(self, base: int, directory: int, wanted) -> int:
        named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * index)
            if wanted is None or name == wanted:
                return target
        raise ValueError(f"no resource of kind {wanted}")


def align(offset: int) -> int:
    return (offset + 3) & ~3


def block(data: bytes, start: int):
    """One node of the version tree: its key, its value and its children."""
    length, value_length, kind = struct.unpack_from("<HHH", data, start)
    key_end = start + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[start + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = align(value_start + value_size)
    while child < start + length:
        node = block(data, child)
        children.append(node)
        child = align(child + struct.unpack_from("<H", data, child)[0])
    return key, value, children


def version_details(program: pathlib.Path):
    key, value, children = block(PeFile(program.read_bytes()).resource(RT_VERSION), 0)
    if key != "VS_VERSION_INFO":
        raise ValueError(f"version resource keyed {key!r}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", value)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise ValueError("no fixed file information")

    def dotted(high: int, low: int) -> str:
        return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"

    strings = {}
    for child_key, _, tables in children:
        if child_key == "StringFileInfo":
            for table_key, _, entries in tables:
                strings[table_key.upper()] = {
                    name: text.decode("utf-16-le").rstrip("\0") for name, text, _ in entries}
    return dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings


def check(program: pathlib.Path, version: str) -> list[str]:
    file_version, product_version, tables = version_details(program)
    faults = []
    if file_version != f"{version}.0" or product_version != f"{version}.0":
        faults.append(f"fixed versions {file_version} and {product_version}")
    strings = tables.get(GERMAN_AUSTRIA_UNICODE)
    if strings is None:
        return faults + [f"no German string table, only {sorted(tables)}"]
    expected = {"ProductName": "Vanteo", "ProductVersion": version, "FileVersion": version,
                "CompanyName": "Vanteo-Entwicklerteam", "OriginalFilename": program.name}
    for name, text in expected.items():
        if strings.get(name) != text:
            faults.append(f"{name} is {strings.get(name)!r}, not {text!r}")
    if "Rechner" not in strings.get("FileDescription", ""):
        faults.append(f"FileDescription is {strings.get('FileDescription')!r}")
    copyright_line = strings.get("LegalCopyright", "")
    if "Vanteo-Entwicklerteam" not in copyright_line or "EUPL-1.2" not in copyright_line:
        faults.append(f"LegalCopyright is {copyright_line!r}")
    return faults


def main() -> int:
    version = sys.argv[1]
    failed = False
    for program in map(pathlib.Path, sys.argv[2:]):
        faults = check(program, version)
        for fault in faults:
            print(f"{program.name}: {fault}")
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
