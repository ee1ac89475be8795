#!/usr/bin/env python3
"""Independent reference of the format-6 line cipher: OpenSSL's Blowfish block function
(libcrypto through ctypes; published test vectors checked first), each 4-byte half
reversed around it, and CFB-8 with the register shifted left and the cipher byte fed in.
The expected bytes of tests/unit/blowfish_test.cpp and loader_test.cpp were made with it:

    cfb8_reference.py KEY_HEX IV_HEX PLAIN_HEX    prints the cipher bytes in hex
"""
import ctypes, ctypes.util
lib = ctypes.CDLL(ctypes.util.find_library('crypto'))
BF_KEY = ctypes.c_ubyte * ((18 + 1024) * 4)
def block_fn(key):
    k = BF_KEY()
    kb = bytes(key)
    lib.BF_set_key(ctypes.byref(k), len(kb), kb)
    def enc(block):
        out = ctypes.create_string_buffer(8)
        lib.BF_ecb_encrypt(bytes(block), out, ctypes.byref(k), 1)
        return out.raw
    return enc
# published vectors (Schneier): key, plaintext, ciphertext
for vkey, pt, ct in [("0000000000000000","0000000000000000","4EF997456198DD78"),
                    ("FFFFFFFFFFFFFFFF","FFFFFFFFFFFFFFFF","51866FD5B85ECB8A"),
                    ("0123456789ABCDEF","1111111111111111","61F9C3802281B096")]:
    assert block_fn(bytes.fromhex(vkey))(bytes.fromhex(pt)).hex().upper() == ct
def runtime_block(enc, block):
    b = bytes(block[3::-1] + block[7:3:-1])
    e = enc(b)
    return e[3::-1] + e[7:3:-1]
def cfb8_encrypt(key11, iv, plain):
    enc = block_fn(key11)
    reg = bytearray(iv)
    out = bytearray()
    for p in plain:
        e = runtime_block(enc, bytes(reg))
        c = p ^ e[0]
        out.append(c)
        reg = reg[1:] + bytes([c])
    return bytes(out)
if __name__ == "__main__":
    import sys
    print(cfb8_encrypt(bytes.fromhex(sys.argv[1]), bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3])).hex())
