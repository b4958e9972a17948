"""The floor of the publish benchmark: a plain client on one kept-alive connection that makes
each calendar and PUTs every event of the calendar files in a directory as a resource of its own,
the bodies the program would send.

usage: publish_floor.py BASE_URL USER PASSWORD ICS_DIR PREFIX
"""
import base64
import http.client
import os
import sys
import urllib.parse

base, user, password, folder, prefix = sys.argv[1:6]
url = urllib.parse.urlsplit(base)
auth = 'Basic ' + base64.b64encode(('%s:%s' % (user, password)).encode()).decode()
connection = http.client.HTTPConnection(url.hostname, url.port, timeout=30)


def send(method, path, body, headers):
    headers = dict(headers, Authorization=auth)
    connection.request(method, path, body=body.encode(), headers=headers)
    response = connection.getresponse()
    response.read()
    if response.status >= 300:
        sys.exit('%s %s: %d' % (method, path, response.status))


for name in sorted(os.listdir(folder)):
    text = open(os.path.join(folder, name), encoding='utf-8', newline='').read()
    head, _, rest = text.partition('BEGIN:VEVENT\r\n')
    calendar = url.path + prefix + name[:-4] + '/'
    send('MKCALENDAR', calendar, '', {})
    for chunk in rest.split('BEGIN:VEVENT\r\n'):
        event = 'BEGIN:VEVENT\r\n' + chunk.replace('END:VCALENDAR\r\n', '')
        uid = event.split('UID:', 1)[1].split('\r\n', 1)[0]
        send('PUT', calendar + uid + '.ics', head + event + 'END:VCALENDAR\r\n',
             {'Content-Type': 'text/calendar; charset=utf-8', 'If-None-Match': '*'})
