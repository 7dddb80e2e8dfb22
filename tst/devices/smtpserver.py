#!/usr/bin/python3
"""The mail server of the e-mail tests, on 127.0.0.1 only.

smtpserver.py PORT FOLDER MODE

MODE "plain" or "auth": aiosmtpd; "auth" also offers AUTH LOGIN (without TLS) for
tester@orvane.test with the password qorbidulex. MODE "tls": aiosmtpd offering STARTTLS with a
certificate for 127.0.0.1 made at start (FOLDER/cert.pem, its own authority), and AUTH LOGIN
only over TLS; each message stored also says whether it came over TLS ("tls: yes"). Mail for orvane.test is taken from anyone;
mail for any other domain only after a login ("550" otherwise). Each message accepted is
read back with Python's email parser and written to FOLDER as message-N.txt: the envelope,
the header lines, the body and, per attachment, its name; the attachment's bytes go to
message-N-attachment-K.bin. A line "ready" is written to FOLDER/ready once the server listens.

Any other MODE is a scripted server that misbehaves in one way (see SCRIPTS).
"""
import asyncio
import email
import email.policy
import os
import socket
import sys
import threading
import time
import warnings

# aiosmtpd warns of its own deprecated attributes on every login.
warnings.simplefilter("ignore")

LOCAL = "orvane.test"
ACCOUNT = b"tester@orvane.test"
PASSWORD = b"qorbidulex"


def store(folder, envelope, session=None):
    names = [n for n in os.listdir(folder) if n.startswith("message-") and n.endswith(".txt")]
    number = len(names) + 1
    message = email.message_from_bytes(envelope.content, policy=email.policy.default)
    lines = ["envelope-from: " + envelope.mail_from, "envelope-to: " + ",".join(envelope.rcpt_tos)]
    for key in ("From", "To", "Cc", "Bcc", "Subject", "X-Mailer"):
        for value in message.get_all(key, []):
            lines.append(key + ": " + str(value))
    lines.append("header-count: %d" % len(message.keys()))
    if session is not None:
        lines.append("tls: " + ("yes" if session.ssl is not None else "no"))
    body = message.get_body(preferencelist=("plain",))
    # Decoded as its charset label says, as a mail reader shows it.
    text = body.get_content() if body is not None else ""
    lines.append("body: " + repr(text))
    for k, part in enumerate(message.iter_attachments(), 1):
        lines.append("attachment: " + str(part.get_filename()))
        with open(os.path.join(folder, "message-%d-attachment-%d.bin" % (number, k)), "wb") as out:
            out.write(part.get_payload(decode=True))
    with open(os.path.join(folder, "message-%d.tmp" % number), "w", encoding="utf-8", errors="backslashreplace") as out:
        out.write("\n".join(lines) + "\n")
    os.rename(os.path.join(folder, "message-%d.tmp" % number), os.path.join(folder, "message-%d.txt" % number))


def make_tls_context(folder):
    import ssl
    import subprocess
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def run_aiosmtpd(port, folder, with_auth, with_tls=False):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address.rpartition("@")[2].lower() != LOCAL and not session.authenticated:
                return "550 5.7.1 Relaying denied"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            store(folder, envelope, session if with_tls else None)
            return "250 Message accepted for delivery"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == ACCOUNT and auth_data.password == PASSWORD
        # handled=False: aiosmtpd then answers 535 itself (handled=True sends no reply at all).
        return AuthResult(success=ok, handled=False)

    parameters = {"auth_require_tls": with_tls}
    if with_auth:
        parameters["authenticator"] = authenticator
    if with_tls:
        parameters["tls_context"] = make_tls_context(folder)
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, **parameters)
    controller.start()
    ready()
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


def endless_line(connection):
    """A greeting line that never ends: 1 MiB without a line end, then the close."""
    connection.sendall(b"220 ")
    for _ in range(1024):
        connection.sendall(b"x" * 1024)
    return False


def endless_line_bidi(connection):
    """A greeting line that never ends with a right-to-left override where its kept text is cut: 1 MiB
    without a line end, then the close."""
    connection.sendall(("220 " + "x" * 984 + "\u202e").encode("utf-8"))
    for _ in range(1024):
        connection.sendall(b"x" * 1024)
    return False


def endless_reply(connection):
    """A greeting of 1 MiB of continuation lines that never reaches its last line."""
    line = b"220-continued\r\n"
    for _ in range(1024 * 1024 // len(line)):
        connection.sendall(line)
    return False


def trickle(connection):
    """A continuation line every tenth of a second for 15 s: never a whole reply."""
    for _ in range(150):
        connection.sendall(b"220-wait\r\n")
        time.sleep(0.1)
    return False


def late_reply(connection):
    """A reply that comes 5 s late, after the client has stopped waiting for it."""
    time.sleep(5)
    connection.sendall(b"250 OK\r\n")
    return True


def long_line(start, octets):
    """A reply line of `octets` octets with its CRLF: `start`, then the digits 0 to 9 over and over,
    each the last digit of its octet's place in the line."""
    text = start + "".join(str(at % 10) for at in range(len(start), octets - 2))
    return text + "\r\n"


def long_reply(start, octets):
    """A reply of `octets` octets as received: continuation lines of 1,000 octets starting with
    `start` and "-", then its last line, with `start` and a blank, of the octets left."""
    text = ""
    while octets - len(text) > 1000:
        text += long_line(start + "-", 1000)
    return text + long_line(start + " ", octets - len(text))


# Scripted servers: the reply to each command, by the command's first word; "." stands for
# the end of the data. A reply None closes the connection without a word; a reply that is a
# list is sent in pieces, a moment apart; a function sends what it likes and answers whether
# the connection goes on.
GOOD = {"greeting": "220 scripted ready\r\n", "EHLO": "250 scripted\r\n", "HELO": "250 scripted\r\n",
        "MAIL": "250 OK\r\n", "RCPT": "250 OK\r\n", "DATA": "354 go ahead\r\n", ".": "250 queued\r\n",
        "RSET": "250 OK\r\n", "QUIT": "221 bye\r\n"}
SCRIPTS = {
    "reject-data": {".": "554 5.6.0 Message refused\r\n"},
    "cut-after-data": {".": None},
    "half-reply-after-data": {".": "25"},
    "no-code-to-mail": {"MAIL": "OK\r\n"},
    "split-replies": {"MAIL": ["25", "0 OK\r\n"], ".": ["2", "50 queued\r\n"]},
    "multiline-ehlo": {"EHLO": "250-scripted\r\n250-PIPELINING\r\n250 8BITMIME\r\n"},
    "no-ehlo": {"EHLO": "502 5.5.2 not implemented\r\n"},
    "busy": {"greeting": "421 4.3.2 Try again later\r\n"},
    "busy-long": {"greeting": "421 4.7.0 mail.orvane.test Service not available, closing the transmission channel: "
                              "too many connections from 127.0.0.1, try again in 10 minutes; see "
                              "https://mail.orvane.test/policies/rate-limits/outbound-connections-per-host-and-hour\r\n"},
    "refuse-recipient": {"RCPT": "550 5.1.1 No such user\r\n", "DATA": "554 5.5.1 No valid recipients\r\n"},
    "refuse-recipient-600": {"RCPT": long_line("550 5.1.1 <to@orvane.test>: Recipient address rejected: ", 600)},
    "refuse-recipient-5000": {"RCPT": long_line("550 5.1.1 <to@orvane.test>: Recipient address rejected: ", 5000)},
    "reject-data-600": {".": long_line("554 5.7.1 Message rejected as spam: ", 600)},
    "reject-data-5000": {".": long_line("554 5.7.1 Message rejected as spam: ", 5000)},
    "long-greeting": {"greeting": long_line("220 mail.orvane.test ESMTP ready; ", 5000)},
    "long-ehlo": {"EHLO": "250-scripted\r\n" + long_line("250-X-POLICY ", 600) + "250 8BITMIME\r\n"},
    "mail-reply-65536": {"MAIL": long_reply("250", 65536)},
    "mail-reply-65537": {"MAIL": long_reply("250", 65537)},
    "mail-line-65536": {"MAIL": long_line("250 ", 65536)},
    "mail-line-65537": {"MAIL": long_line("250 ", 65537)},
    # Replies far past the reply bound: their rest is still on the way when the client stops reading.
    "mail-reply-100000": {"MAIL": long_reply("250", 100000)},
    "mail-line-100000": {"MAIL": long_line("250 ", 100000)},
    "refuse-recipient-100000": {"RCPT": long_reply("550", 100000)},
    "data-reply-100000": {".": long_line("554 5.7.1 Message rejected as spam: ", 100000)},
    "rset-reply-100000": {"RCPT": "550 5.1.1 No such user\r\n", "RSET": long_reply("250", 100000)},
    "late-mail": {"MAIL": late_reply},
    # A zero byte inside a reason.
    "refuse-recipient-nul": {"RCPT": "550 5.1.1 No such\x00 user <to@orvane.test> here\r\n"},
    "busy-nul": {"greeting": "421 4.3.2 Try\x00 again later\r\n"},
    "no-code-nul": {"MAIL": "OK\x00 or not\r\n"},
    # Other control characters inside a reason: an escape sequence, a lone CR and LF, a bell, DEL.
    "refuse-recipient-controls": {"RCPT": "550 5.1.1 No\x1b[2J such\r user\n <to@orvane.test>\x07\x7f here\r\n"},
    "busy-controls": {"greeting": "421 4.3.2 Try\x1b]0;owned\x07 again\r\rlater\r\n"},
    "no-code-controls": {"MAIL": "OK\x1b[1m or\nnot\x08\r\n"},
    # C1 control characters in UTF-8 (a terminal's CSI, NEL, OSC) inside a reason.
    "refuse-recipient-c1": {"RCPT": "550 5.1.1 No\u009b2J such\u0085 user <to@orvane.test>\u009d here\r\n"},
    "no-code-c1": {"MAIL": "OK\u009b31m or\u0085not\r\n"},
    # Bidirectional formatting characters, each of its kind, and characters beside them that are none.
    "refuse-recipient-bidi": {"RCPT": "550 5.1.1 No\u202e such\u202a\u202b\u202c\u202d user\u2066\u2067\u2068\u2069 "
                                      "<to@orvane.test>\u200e\u200f here\u061c end\u202f\u2070\r\n"},
    "no-code-bidi": {"MAIL": "OK\u202e or\u2067not\r\n"},
    # A right-to-left override where a long line is cut: its escape would straddle the cut.
    "refuse-recipient-bidi-cut": {"RCPT": long_line("550 5.1.1 <to@orvane.test>: Recipient address rejected: ", 988)[:-2]
                                          + "\u202e" + "x" * 4000 + "\r\n"},
    # A C1 control byte outside UTF-8: after an overlong lead (C0 9B, E0 82 9B) and alone.
    "refuse-recipient-c1-raw": {"RCPT": "550 5.1.1 No\udcc0\udc9b2J such\udce0\udc82\udc9b user\udc9b31m here\r\n"},
    # Alone, then a lead octet unfinished, and one whose next octet would pass U+10FFFF.
    "no-code-c1-raw": {"MAIL": "OK\udc9b31m \udcc2\udcc2or\udcf4\udc90not\r\n"},
    "refuse-recipient-utf8": {"RCPT": "550 5.1.1 Empf\u00e4nger unbekannt \u2013 \u53d7\u4fe1\u8005\r\n"},
    "refuse-recipient-latin1": {"RCPT": "550 5.1.1 Empf\udce4nger unbekannt\r\n"},
    "silent": {"greeting": ""},
    "multiline-refusal": {"MAIL": "550-5.7.1 first line\r\n550 5.7.1 second line\r\n"},
    "mixed-codes": {"MAIL": "250-2.1.0 sender fine\r\n550 5.7.1 sender refused\r\n"},
    "mixed-recipient": {"RCPT": "250-2.1.5 fine\r\n550 5.1.1 refused\r\n"},
    "forward-recipient": {"RCPT": "251 2.1.5 User not local; will forward\r\n"},
    "endless-line": {"greeting": endless_line},
    "endless-line-bidi": {"greeting": endless_line_bidi},
    "endless-reply": {"greeting": endless_reply},
    "trickle": {"greeting": trickle},
}


def run_scripted(port, folder, name):
    script = dict(GOOD)
    script.update(SCRIPTS[name])
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(5)
    ready()
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, script, folder), daemon=True).start()


def serve(connection, script, folder):
    """Serves one client; FOLDER/scripted-commands.txt gets each command line it sent, and
    FOLDER/scripted-ended a line "ended" once the connection is over for any reason."""
    try:
        converse(connection, script, folder)
    except OSError:
        pass
    finally:
        connection.close()
        with open(os.path.join(folder, "scripted-ended"), "a") as out:
            out.write("ended\n")


def converse(connection, script, folder):
    def answer(key):
        reply = script.get(key, "500 unknown\r\n")
        if reply is None:
            connection.close()
            return False
        if callable(reply):
            try:
                if reply(connection):
                    return True
            except OSError:
                pass
            connection.close()
            return False
        pieces = reply if isinstance(reply, list) else [reply]
        for k, piece in enumerate(pieces):
            if k:
                time.sleep(0.2)
            # A lone surrogate stands for a byte that is no UTF-8 (a Latin-1 letter).
            connection.sendall(piece.encode("utf-8", "surrogateescape"))
        return True

    data = b""
    in_data = False
    received = []
    if not answer("greeting"):
        return
    with connection:
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                return
            data += chunk
            while True:
                if in_data:
                    end = data.find(b"\r\n.\r\n")
                    if end < 0:
                        break
                    received.append(data[:end])
                    data = data[end + 5:]
                    in_data = False
                    with open(os.path.join(folder, "scripted-data.bin"), "ab") as out:
                        out.write(received[-1])
                    if not answer("."):
                        return
                    continue
                end = data.find(b"\r\n")
                if end < 0:
                    break
                line = data[:end].decode("latin-1")
                data = data[end + 2:]
                with open(os.path.join(folder, "scripted-commands.txt"), "a") as out:
                    out.write(line + "\n")
                word = line.split(" ")[0].upper()
                if not answer(word):
                    return
                if word == "DATA" and str(script["DATA"]).startswith("354"):
                    in_data = True
                if word == "QUIT":
                    return


def ready():
    with open(os.path.join(FOLDER, "ready"), "w") as out:
        out.write("ready\n")


if __name__ == "__main__":
    PORT, FOLDER, MODE = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    if MODE in ("plain", "auth", "tls"):
        run_aiosmtpd(PORT, FOLDER, MODE != "plain", MODE == "tls")
    else:
        run_scripted(PORT, FOLDER, MODE)
